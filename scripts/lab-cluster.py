#!/usr/bin/python3
# Debian's own interpreter, which has python3-distributed (scripts/install-deps.sh), before any other on the PATH.
"""Runs a balance lab run as shards on a Dask cluster and merges them.

  scripts/lab-cluster.py [--scheduler ADDRESS | --local-workers K] [--shards N] [--lab PROGRAM]
                         -- CAROM-LAB-OPTIONS

Each shard is one `carom-lab --shard K/N` on a worker, in a scratch directory of the worker's
own; its records, runs and shard.json come back to this program, which keeps them under
OUT/shards/ and, at the end, runs `carom-lab --merge` on them into OUT (the lab's --out). The
workers need the game installed (the same lab program and assets on every machine); they need
no shared disk. A shard whose worker died or whose lab failed is run once more; one that fails
again is named, with its reason, in OUT/runs.json, and this program exits 1.
"""
import argparse
import json
import os
import shutil
import subprocess
import sys
import tempfile
import time
from pathlib import Path

SHARD_FILES = ("records.jsonl", "runs.json", "shard.json")
# Lab options that say where results go or how they are drawn: the merge's, not the shards'.
MERGE_ONLY = {"--no-charts": 0, "--check-curve": 0, "--curve-table": 1, "--out": 1}


def play_shard(lab, index, count, lab_args, jobs):
    """On a worker: plays one shard; returns its exit status, its files and the end of its errors."""
    with tempfile.TemporaryDirectory(prefix="carom-shard-") as scratch:
        out = Path(scratch) / "out"
        command = [lab, "--shard", f"{index}/{count}", "--out", str(out), "--no-charts", *lab_args]
        if "--jobs" not in lab_args:
            command += ["--jobs", str(jobs)]
        done = subprocess.run(command, stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                              stderr=subprocess.PIPE, check=False)
        files = {}
        for name in SHARD_FILES:
            path = out / name
            if path.is_file():
                files[name] = path.read_bytes()
        errors = done.stderr.decode(errors="replace").replace("\r", "\n").strip().splitlines()
        # The lab's own messages, not its progress bar.
        errors = [e.strip() for e in errors if e.strip() and not e.lstrip().startswith("[")]
        return {"status": done.returncode, "files": files, "errors": errors[-3:]}


def split_options(lab_args):
    """The shards' options, the merge's own options, the output directory and the player count."""
    shard_args, merge_args, out, players = [], [], "lab-out", 8
    i = 0
    while i < len(lab_args):
        a = lab_args[i]
        takes = MERGE_ONLY.get(a)
        if takes is not None:
            if a == "--out":
                if i + 1 >= len(lab_args):
                    sys.exit("lab-cluster: option --out needs a value")
                out = lab_args[i + 1]
            else:
                merge_args += lab_args[i:i + 1 + takes]
            i += 1 + takes
            continue
        if a in ("--shard", "--merge", "--worker"):
            sys.exit(f"lab-cluster: {a} is this program's to give, not an option of the run")
        if a in ("--seeds", "--population") and i + 1 < len(lab_args) and lab_args[i + 1].isdigit():
            players = int(lab_args[i + 1])
        if a == "--assets" and i + 1 < len(lab_args):
            merge_args += [a, lab_args[i + 1]]
        shard_args.append(a)
        i += 1
    return shard_args, merge_args, out, players


def finished(result):
    """Whether a shard's result is a finished shard (a game process may still have failed in it)."""
    files = result.get("files", {})
    try:
        shard = json.loads(files.get("shard.json", b"{}"))
    except ValueError:
        return False
    return shard.get("complete") is True and "records.jsonl" in files and "runs.json" in files


def reason_of(result):
    if "lost" in result:
        return result["lost"]
    errors = "; ".join(result.get("errors", [])) or "no message"
    return f"carom-lab exit status {result['status']}: {errors}"


def main():
    argv = sys.argv[1:]
    if "--" in argv:
        cut = argv.index("--")
        own, lab_args = argv[:cut], argv[cut + 1:]
    else:
        own, lab_args = argv, []
    parser = argparse.ArgumentParser(prog="lab-cluster.py", description=__doc__.split("\n\n")[0])
    where = parser.add_mutually_exclusive_group()
    where.add_argument("--scheduler", metavar="ADDRESS", help="an existing cluster's scheduler, e.g. tcp://host:8786")
    where.add_argument("--local-workers", type=int, metavar="K", help="a local cluster of K worker processes (default: the cores)")
    parser.add_argument("--shards", type=int, metavar="N", help="parts of the run (default: 4 per worker, at most one per player)")
    parser.add_argument("--lab", metavar="PROGRAM", help="the lab program on the workers (default: carom-lab on the PATH, else build/release/bin/carom-lab)")
    parser.add_argument("--jobs", type=int, default=1, metavar="J", help="game processes per shard when the run's options give no --jobs (default 1)")
    opts = parser.parse_args(own)

    lab = opts.lab or shutil.which("carom-lab") or str(Path(__file__).resolve().parent.parent / "build/release/bin/carom-lab")
    shard_args, merge_args, out, players = split_options(lab_args)
    if opts.local_workers is not None and opts.local_workers < 1:
        sys.exit("lab-cluster: option --local-workers: wants a whole number of at least 1")
    if opts.shards is not None and not 1 <= opts.shards <= players:
        sys.exit(f"lab-cluster: option --shards: wants 1 to {players} (one part per player at most)")

    import dask
    from distributed import Client, LocalCluster, as_completed

    # A worker that dies takes its shard with it at once, so this program's own retry decides.
    dask.config.set({"distributed.scheduler.allowed-failures": 0})
    cluster = None
    if opts.scheduler:
        client = Client(opts.scheduler)
    else:
        workers = opts.local_workers or os.cpu_count() or 1
        cluster = LocalCluster(n_workers=workers, threads_per_worker=1, processes=True,
                               dashboard_address=None, silence_logs=40)
        client = Client(cluster)
    workers = max(1, len(client.scheduler_info().get("workers", {})))
    count = opts.shards or min(players, 4 * workers)
    started = time.monotonic()
    shards_dir = Path(out) / "shards"
    shutil.rmtree(shards_dir, ignore_errors=True)
    shards_dir.mkdir(parents=True)

    def submit(index, attempt):
        return client.submit(play_shard, lab, index, count, shard_args, opts.jobs, pure=False,
                             key=f"carom-shard-{index}-of-{count}-try-{attempt}-{os.getpid()}")

    futures = {submit(k, 1): (k, 1) for k in range(1, count + 1)}
    pending = as_completed(list(futures))
    done, retried, failed = 0, 0, {}
    print(f"lab-cluster: {count} shard(s) of {players} player(s) on {workers} worker(s)", file=sys.stderr)
    for future in pending:
        index, attempt = futures.pop(future)
        try:
            result = future.result()
        except Exception as e:  # the worker died, or the task could not run there
            result = {"lost": f"the worker was lost ({type(e).__name__}: {e})", "files": {}}
        ok = "lost" not in result and result["status"] == 0 and finished(result)
        if not ok and attempt == 1:
            retried += 1
            print(f"\nlab-cluster: shard {index}/{count} failed ({reason_of(result)}); running it again", file=sys.stderr)
            again = submit(index, 2)
            futures[again] = (index, 2)
            pending.add(again)
            continue
        target = shards_dir / f"shard-{index:05d}"
        target.mkdir()
        if finished(result):
            # Played to the end; a game process that failed in it is named in its runs.
            for name, data in result["files"].items():
                (target / name).write_bytes(data)
        else:
            failed[index] = reason_of(result)
            (target / "shard.json").write_text(
                json.dumps({"shard": index, "shards": count, "failed": f"failed twice: {failed[index]}"}) + "\n")
        done += 1
        elapsed = time.monotonic() - started
        print(f"\r[{'#' * (30 * done // count)}{'.' * (30 - 30 * done // count)}] {done}/{count} shards, "
              f"{retried} retried, {len(failed)} failed, {elapsed:.0f} s ", end="", file=sys.stderr, flush=True)
    print(file=sys.stderr)
    client.close()
    if cluster is not None:
        cluster.close()

    for index, reason in sorted(failed.items()):
        print(f"lab-cluster: shard {index}/{count} failed twice: {reason}", file=sys.stderr)
    merge = [lab, "--merge", *sorted(str(p) for p in shards_dir.iterdir()), "--out", out, *merge_args]
    status = subprocess.run(merge, stdin=subprocess.DEVNULL, check=False).returncode
    print(f"lab-cluster: {count} shard(s) in {time.monotonic() - started:.1f} s wall; results in {out}", file=sys.stderr)
    return status if status else (1 if failed else 0)


if __name__ == "__main__":
    sys.exit(main())
