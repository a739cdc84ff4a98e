#!/usr/bin/env python3
"""Draws the balance lab's charts from DIR/summary.json into DIR: win rate and attempts per
level, median wave duration per level, money earned against upgrade prices."""
import json
import sys
from pathlib import Path

import matplotlib

matplotlib.use("Agg")
import matplotlib.pyplot as plt  # noqa: E402


def main() -> int:
    if len(sys.argv) != 2:
        print("usage: lab-charts.py DIR (a carom-lab output directory)", file=sys.stderr)
        return 2
    out = Path(sys.argv[1])
    try:
        levels = json.loads((out / "summary.json").read_text())
    except (OSError, ValueError) as e:
        print(f"lab-charts.py: {out / 'summary.json'}: {e}", file=sys.stderr)
        return 1
    meta = {}
    if (out / "runs.json").exists():
        meta = json.loads((out / "runs.json").read_text())
    title = f"{meta.get('skill', '?')} autoplayer, {meta.get('seeds', '?')} seeds, {meta.get('start', '')}"
    x = [s["level"] for s in levels]

    fig, ax = plt.subplots(figsize=(10, 5))
    ax.bar(x, [s["median_attempts_to_win"] for s in levels], color="#7aa6d8", label="attempts to first win (median)")
    ax.plot(x, [s["max_attempts_to_win"] for s in levels], "v", color="#2b5c8f", label="attempts to first win (max)")
    ax.plot(x, [s["unwon_seeds"] for s in levels], "x", color="#c0392b", label="seeds that never won it")
    ax.axhline(3, color="#999", lw=0.8, ls="--")
    ax.set_xlabel("level")
    ax.set_ylabel("attempts")
    rate = ax.twinx()
    rate.plot(x, [s["win_rate"] for s in levels], "-o", color="#e67e22", ms=3, label="win rate")
    rate.set_ylim(0, 1.05)
    rate.set_ylabel("win rate (wins / attempts)")
    lines = ax.get_legend_handles_labels()
    more = rate.get_legend_handles_labels()
    ax.legend(lines[0] + more[0], lines[1] + more[1], loc="upper left", fontsize=8)
    ax.set_title("Win rate and attempts per level — " + title)
    fig.tight_layout()
    fig.savefig(out / "attempts.png", dpi=100)
    plt.close(fig)

    fig, ax = plt.subplots(figsize=(10, 4))
    ax.plot(x, [s["median_game_seconds"] for s in levels], "-o", ms=3, color="#27ae60")
    ax.set_xlabel("level")
    ax.set_ylabel("median wave duration (game s)")
    ax.set_ylim(bottom=0)
    ax.set_title("Wave duration per level — " + title)
    ax.grid(alpha=0.3)
    fig.tight_layout()
    fig.savefig(out / "duration.png", dpi=100)
    plt.close(fig)

    fig, ax = plt.subplots(figsize=(10, 4))
    ax.plot(x, [s["median_money_earned"] for s in levels], "-o", ms=3, label="money earned at the level (median)")
    ax.plot(x, [s["median_money_before"] for s in levels], "-", label="wallet before the wave (median)")
    # 0: nothing left to buy; left out rather than drawn as a free upgrade.
    ax.plot(x, [s["median_next_upgrade_price"] or float("nan") for s in levels], "-s", ms=3,
            label="cheapest next upgrade (median)")
    ax.plot(x, [s["median_money_spent"] for s in levels], ":", label="spent on upgrades (median)")
    ax.set_xlabel("level")
    ax.set_ylabel("money")
    ax.legend(fontsize=8)
    ax.grid(alpha=0.3)
    ax.set_title("Money earned against upgrade prices — " + title)
    fig.tight_layout()
    fig.savefig(out / "money.png", dpi=100)
    plt.close(fig)
    print(f"charts: {out / 'attempts.png'}, {out / 'duration.png'}, {out / 'money.png'}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
