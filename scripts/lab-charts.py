#!/usr/bin/env python3
"""Draws the balance lab's charts from a carom-lab output directory's summary.json (and
runs.json, for the titles) into that directory:

  pass-rate.png  first-try pass rate per level, with the difficulty curve's bands behind it
  funnel.png     players left per level, and the players who quit there
  attempts.png   win rate and attempts per level
  duration.png   median wave duration per level, with the curve's wave band
  money.png      money earned against upgrade prices
  kinds.png      the kinds of unit that reached the keep in lost attempts, per level

Needs Debian's python3-matplotlib."""
import argparse
import json
import sys
from pathlib import Path


def level_axis(ax, x):
    """Ticks at whole levels only, and just the levels played."""
    from matplotlib.ticker import MaxNLocator

    ax.xaxis.set_major_locator(MaxNLocator(integer=True, nbins=min(30, max(1, len(x)))))
    if x:
        ax.set_xlim(min(x) - 0.6, max(x) + 0.6)
    ax.set_xlabel("level")


def nan_if(values, drop):
    """A value that stands for nothing (no such seed, no win) is left out, not drawn at zero."""
    return [float("nan") if drop(v) else v for v in values]


def draw_bands(ax, curve, x):
    """The curve's bands for the levels in x, as shaded boxes; hard levels in red."""
    if not curve:
        return
    lo, hi = min(x), max(x)
    labelled = set()
    for band in curve.get("Levels", []):
        a, b = max(band["LevelMin"], lo), min(band["LevelMax"], hi)
        if a > b:
            continue
        hard = band.get("Hard", False)
        label = "target band (hard level)" if hard else "target band"
        ax.fill_between([a - 0.5, b + 0.5], band["Min"], band["Max"], color="#e8a0a0" if hard else "#b8d8b8",
                        alpha=0.6, lw=0, label=None if label in labelled else label, zorder=0)
        labelled.add(label)


def main() -> int:
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("dir", metavar="DIR", help="a carom-lab output directory")
    parser.add_argument("--curve", metavar="FILE", help="the difficulty curve table whose bands are drawn behind the rates")
    args = parser.parse_args()

    import matplotlib

    matplotlib.use("Agg")
    import matplotlib.pyplot as plt

    out = Path(args.dir)
    try:
        levels = json.loads((out / "summary.json").read_text())
    except (OSError, ValueError) as e:
        print(f"lab-charts.py: {out / 'summary.json'}: {e}", file=sys.stderr)
        return 1
    if not levels:
        print(f"lab-charts.py: {out / 'summary.json'}: no level was played", file=sys.stderr)
        return 1
    curve = None
    if args.curve:
        try:
            curve = json.loads(Path(args.curve).read_text())
        except (OSError, ValueError) as e:
            print(f"lab-charts.py: {args.curve}: {e}", file=sys.stderr)
            return 1
    meta = {}
    if (out / "runs.json").exists():
        meta = json.loads((out / "runs.json").read_text())
    who = meta.get("skill", "?")
    who = "population" if who == "population" else f"{who} autoplayer"
    extra = ", no upgrades" if meta.get("no_upgrades") else ""
    title = f"{who}, {meta.get('players', meta.get('seeds', '?'))} players{extra}, {meta.get('start', '')}"
    x = [s["level"] for s in levels]
    get = lambda key, default=0: [s.get(key, default) for s in levels]  # noqa: E731

    fig, ax = plt.subplots(figsize=(11, 4.5))
    draw_bands(ax, curve, x)
    ax.plot(x, get("first_try_pass_rate"), "-o", color="#1f4e8c", ms=3.5, label="first-try pass rate", zorder=3)
    ax.plot(x, get("pass_rate"), ":", color="#7a7a7a", label="pass rate (wins / attempts)", zorder=2)
    ax.set_ylim(0, 1.05)
    ax.set_ylabel("share of the players who reached the level")
    level_axis(ax, x)
    ax.grid(alpha=0.3, axis="y")
    ax.legend(loc="lower left", fontsize=8)
    ax.set_title("First-try pass rate per level — " + title)
    fig.tight_layout()
    fig.savefig(out / "pass-rate.png", dpi=100)
    plt.close(fig)

    fig, ax = plt.subplots(figsize=(11, 4))
    players = get("players")
    ax.bar(x, players, color="#7aa6d8", label="players who reached the level")
    quits = [round(p * q) for p, q in zip(players, get("quit_rate"))]
    ax.plot(x, nan_if(quits, lambda v: v == 0), "v", color="#c0392b", label="players who quit there")
    ax.set_ylim(0, max(players) * 1.08)
    ax.set_ylabel("players")
    level_axis(ax, x)
    ax.grid(alpha=0.3, axis="y")
    ax.legend(fontsize=8)
    ax.set_title("Players left per level — " + title)
    fig.tight_layout()
    fig.savefig(out / "funnel.png", dpi=100)
    plt.close(fig)

    fig, ax = plt.subplots(figsize=(11, 5))
    ax.bar(x, nan_if(get("median_attempts_to_win"), lambda v: v == 0), color="#7aa6d8",
           label="attempts to first win (median)")
    ax.plot(x, nan_if(get("max_attempts_to_win"), lambda v: v == 0), "v", color="#2b5c8f",
            label="attempts to first win (max)")
    ax.plot(x, nan_if(get("unwon_seeds"), lambda v: v == 0), "x", color="#c0392b", label="players who never won it")
    ax.axhline(3, color="#999", lw=0.8, ls="--")
    level_axis(ax, x)
    ax.set_ylabel("attempts")
    rate = ax.twinx()
    rate.plot(x, get("win_rate"), "-o", color="#e67e22", ms=3, label="win rate")
    rate.set_ylim(0, 1.05)
    rate.set_ylabel("win rate (wins / attempts)")
    lines = ax.get_legend_handles_labels()
    more = rate.get_legend_handles_labels()
    ax.legend(lines[0] + more[0], lines[1] + more[1], loc="upper left", fontsize=8)
    ax.set_title("Win rate and attempts per level — " + title)
    fig.tight_layout()
    fig.savefig(out / "attempts.png", dpi=100)
    plt.close(fig)

    fig, ax = plt.subplots(figsize=(11, 4))
    if curve and "MedianWaveSeconds" in curve:
        band = curve["MedianWaveSeconds"]
        ax.axhspan(band["Min"], band["Max"], color="#b8d8b8", alpha=0.6, lw=0, label="target band", zorder=0)
    ax.plot(x, get("median_game_seconds"), "-o", ms=3, color="#27ae60", label="median wave duration", zorder=3)
    level_axis(ax, x)
    ax.set_ylabel("median wave duration (game s)")
    ax.set_ylim(bottom=0)
    ax.legend(fontsize=8)
    ax.set_title("Wave duration per level — " + title)
    ax.grid(alpha=0.3)
    fig.tight_layout()
    fig.savefig(out / "duration.png", dpi=100)
    plt.close(fig)

    fig, ax = plt.subplots(figsize=(11, 4))
    ax.plot(x, get("median_money_earned"), "-o", ms=3, label="money earned at the level (median)")
    ax.plot(x, get("median_money_before"), "-", label="wallet before the wave (median)")
    # 0: nothing left to buy; left out rather than drawn as a free upgrade.
    ax.plot(x, nan_if(get("median_next_upgrade_price"), lambda v: v == 0), "-s", ms=3,
            label="cheapest next upgrade (median)")
    ax.plot(x, get("median_money_spent"), ":", label="spent on upgrades (median)")
    level_axis(ax, x)
    ax.set_ylabel("money")
    ax.legend(fontsize=8)
    ax.grid(alpha=0.3)
    ax.set_title("Money earned against upgrade prices — " + title)
    fig.tight_layout()
    fig.savefig(out / "money.png", dpi=100)
    plt.close(fig)
    # Which kinds cost players their levels: the units of each kind that reached the keep in
    # lost attempts, stacked per level, beside the share of each kind's spawns that got through.
    kinds = sorted({k for lv in levels for k in lv.get("kinds", {})})
    fig, (top, bottom) = plt.subplots(2, 1, figsize=(11, 6), sharex=True)
    base = [0.0] * len(x)
    for kind in kinds:
        lost = [float(lv.get("kinds", {}).get(kind, {}).get("keep_hits_in_losses", 0)) for lv in levels]
        top.bar(x, lost, bottom=base, label=kind)
        base = [b + v for b, v in zip(base, lost)]
        through = []
        for lv in levels:
            k = lv.get("kinds", {}).get(kind)
            through.append(k["keep_hits"] / k["spawned"] if k and k["spawned"] else float("nan"))
        bottom.plot(x, through, "-o", ms=3, label=kind)
    top.set_ylabel("units at the keep\nin lost attempts")
    top.set_title("Which kinds cost players their levels — " + title)
    if kinds:
        top.legend(fontsize=8)
    top.grid(alpha=0.3)
    bottom.set_ylabel("share of spawned units\nthat reached the keep")
    bottom.grid(alpha=0.3)
    level_axis(bottom, x)
    fig.tight_layout()
    fig.savefig(out / "kinds.png", dpi=100)
    plt.close(fig)
    names = ", ".join(str(out / n) for n in ("pass-rate.png", "funnel.png", "attempts.png", "duration.png", "money.png",
                                             "kinds.png"))
    print(f"charts: {names}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
