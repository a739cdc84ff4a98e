#!/usr/bin/python3
"""scripts/lab-cluster.py on a local Dask cluster of three workers: the merged results equal the
run played in one go; a shard whose worker is killed is played again, and one whose lab fails
twice is named in runs.json with its reason.

  lab_cluster_test.py CAROM-LAB SOURCE-DIR
"""
import json
import os
import subprocess
import sys
import shutil
import tempfile
import time
from pathlib import Path

lab, source = sys.argv[1], Path(sys.argv[2])
cluster = [sys.executable, str(source / "scripts" / "lab-cluster.py"), "--local-workers", "3", "--shards", "3"]
run = ["--population", "3", "--levels", "1..2", "--no-charts", "--assets", str(source / "assets")]
FILES = ("records.jsonl", "summary.csv", "summary.json", "runs.json")
failures = []


def check(ok, what):
    if not ok:
        failures.append(what)
        print("FAILED:", what, file=sys.stderr)


scratch = tempfile.mkdtemp(prefix="carom-cluster-test-")
try:
    tmp = Path(scratch)
    # The cluster's workers keep their scratch space (and a killed worker its shard's) under
    # $TMPDIR: give them one inside this test's own directory, which goes with it.
    worker_tmp = tmp / "worker-tmp"
    worker_tmp.mkdir()
    os.environ["TMPDIR"] = str(worker_tmp)
    tempfile.tempdir = None
    one = subprocess.run([lab, *run, "--jobs", "3", "--out", str(tmp / "one")], capture_output=True, text=True)
    check(one.returncode == 0, f"the one-go run: {one.stderr[-500:]}")

    merged = subprocess.run([*cluster, "--lab", lab, "--", *run, "--out", str(tmp / "cluster")], capture_output=True, text=True)
    check(merged.returncode == 0, f"the cluster run exits 0: {merged.stderr[-800:]}")
    check("3/3 shards" in merged.stderr, "the cluster run shows its progress")
    for name in FILES:
        a, b = tmp / "one" / name, tmp / "cluster" / name
        check(a.is_file() and b.is_file() and a.read_bytes() == b.read_bytes(), f"{name} is the one-go run's, byte for byte")

    # A lab that kills its worker the first time it plays shard 2, and always fails shard 3. The
    # orphan left by the kill ends without playing: it would otherwise write after the test is done.
    flaky = tmp / "flaky-lab"
    flaky.write_text(f"""#!/bin/sh
case " $* " in
  *" 2/3 "*) if mkdir '{tmp}/killed-once' 2>/dev/null; then kill -9 $PPID; sleep 5; exit 1; fi ;;
  *" 3/3 "*) echo 'carom-lab: broken on purpose' >&2; exit 1 ;;
esac
exec '{lab}' "$@"
""")
    flaky.chmod(0o755)
    faults = subprocess.run([*cluster, "--lab", str(flaky), "--", *run, "--out", str(tmp / "faults")], capture_output=True, text=True)
    check(faults.returncode == 1, f"a shard that failed twice makes the run exit 1 (got {faults.returncode}): {faults.stderr[-800:]}")
    check("shard 2/3 failed (the worker was lost" in faults.stderr, "the lost worker's shard is reported and retried")
    check("shard 3/3 failed twice" in faults.stderr, "the shard that failed twice is reported")
    try:
        runs = {r["seed"]: r["stop"] for r in json.loads((tmp / "faults" / "runs.json").read_text())["runs"]}
    except (OSError, ValueError, KeyError) as e:
        runs = {}
        check(False, f"runs.json of the run with faults: {e}")
    check(runs.get(1) == "done" and runs.get(2) == "done", f"the retried shard's player played: {runs}")
    check("shard 3/3 failed" in runs.get(3, "") and "broken on purpose" in runs.get(3, ""),
          f"the failed shard's player is named with the reason: {runs}")
    one_records = (tmp / "one" / "records.jsonl").read_text().splitlines() if (tmp / "one" / "records.jsonl").is_file() else []
    fault_records = (tmp / "faults" / "records.jsonl").read_text().splitlines() if (tmp / "faults" / "records.jsonl").is_file() else []
    check(fault_records and fault_records == [r for r in one_records if json.loads(r)["seed"] != 3],
          "the records are those of the players that were played")

finally:
    # A worker the cluster restarted after a kill may still be winding down and writing its scratch
    # space: remove the directory until it stays gone.
    for _ in range(40):
        shutil.rmtree(scratch, ignore_errors=True)
        if not os.path.exists(scratch):
            time.sleep(0.5)
            if not os.path.exists(scratch):
                break
        time.sleep(0.5)

sys.exit(1 if failures else 0)
