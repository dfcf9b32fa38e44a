#!/usr/bin/env python3
"""Turns the simulator's race reports from scripts/balance.sh into the
docs/balance.md table and the docs/balance.svg chart of win rate by level."""
import json
import statistics
import sys
from pathlib import Path

DRIVERS = ["hold", "steer", "steer+packs", "expert"]
COLOURS = {"hold": "#d9534f", "steer": "#f0ad4e", "steer+packs": "#5cb85c", "expert": "#2e86de"}
CLOSE_SECONDS = 3.0
BEHIND_THE_FIELD = 10  # seconds, as racer-sim stops a driver left far behind


def load(folder):
    races = {}
    for path in sorted(Path(folder).glob("*.json")):
        level, driver, _seed = path.stem.split("-")
        report = json.loads(path.read_text())
        races.setdefault((int(level), driver), []).append(report)
    return races


def player(report):
    return next(car for car in report["cars"] if car["player"])


def opponents(report):
    return [car for car in report["cars"] if not car["player"]]


def won(report):
    return report["finished"] and player(report)["rank"] <= 2


def close_opponent(report):
    """An opponent within CLOSE_SECONDS of the player's finish (one that had not
    finished when the report ends is more than the settling time behind, and a
    race stopped with the player still out is far behind every opponent)."""
    mine = player(report)["finishTime"]
    if mine is None:
        return False
    return any(car["finishTime"] is not None and abs(car["finishTime"] - mine) <= CLOSE_SECONDS
               for car in opponents(report))


def median(values):
    return statistics.median(values) if values else None


def summary(races):
    finish = [player(r)["finishTime"] for r in races if r["finished"]]
    return {
        "races": len(races),
        "win": 100.0 * sum(won(r) for r in races) / len(races),
        # Races that never finish (stopped once two opponents were home) count as slower than any that did.
        "time": median(finish) if len(finish) * 2 > len(races) else None,
        "crashes": median([player(r)["crashes"] for r in races]),
        "ai_crashes": median([sum(car["crashes"] for car in opponents(r)) for r in races]),
        "close": 100.0 * sum(close_opponent(r) for r in races) / len(races),
        "packs": statistics.mean(len(r.get("packsFired", [])) for r in races),
        "places": pack_places(races),
    }


def pack_places(races):
    """How many races fired each kind of pack at each place, to a hundredth of
    the lane (on a loop, 1.xx is the second lap)."""
    places = {}
    for report in races:
        for pack in report.get("packsFired", []):
            key = (pack["kind"], f"{pack['at']:.2f}")
            places[key] = places.get(key, 0) + 1
    return places


def number(value, unit=""):
    if value is None:
        return "—"
    return f"{value:.1f}{unit}" if isinstance(value, float) and value != int(value) else f"{value:g}{unit}"


def table(stats, levels, packs):
    lines = ["| Level | Driver | Win rate | Median finish | Crashes | AI crashes | AI within 3 s | Packs fired |",
             "|---:|---|---:|---:|---:|---:|---:|---:|"]
    for level in levels:
        for driver in DRIVERS:
            s = stats.get((level, driver))
            if not s:
                continue
            fired = f"{s['packs']:.1f}" if driver in packs else "—"
            lines.append(f"| {level} | {driver} | {s['win']:.0f} % | {number(s['time'], ' s')} | "
                         f"{number(s['crashes'])} | {number(s['ai_crashes'])} | {s['close']:.0f} % | {fired} |")
    return "\n".join(lines)


def places_table(stats, levels, driver):
    lines = ["| Level | Nitro fired at | Shield fired at |", "|---:|---|---|"]
    for level in levels:
        places = stats[(level, driver)]["places"] if (level, driver) in stats else {}

        def listed(kind):
            spots = sorted((at, count) for (k, at), count in places.items() if k == kind)
            return ", ".join(f"{at} ({count}×)" for at, count in spots) or "—"

        lines.append(f"| {level} | {listed('nitro')} | {listed('shield')} |")
    return "\n".join(lines)


def chart(stats, levels):
    width, height, left, right, top, bottom = 720, 400, 60, 130, 40, 50
    plot_w, plot_h = width - left - right, height - top - bottom

    def x(level):
        return left + (level - levels[0]) * plot_w / max(1, levels[-1] - levels[0])

    def y(rate):
        return top + plot_h * (1 - rate / 100)

    out = [f'<svg xmlns="http://www.w3.org/2000/svg" width="{width}" height="{height}" '
           f'viewBox="0 0 {width} {height}" font-family="sans-serif" font-size="13">',
           f'<rect width="{width}" height="{height}" fill="#fdfdfd"/>',
           f'<text x="{left}" y="24" font-size="16" font-weight="bold">'
           'How often each kind of player finishes first or second</text>']
    for rate in range(0, 101, 20):
        out.append(f'<line x1="{left}" y1="{y(rate):.1f}" x2="{left + plot_w}" y2="{y(rate):.1f}" stroke="#ddd"/>')
        out.append(f'<text x="{left - 8}" y="{y(rate) + 4:.1f}" text-anchor="end">{rate} %</text>')
    for level in levels:
        out.append(f'<text x="{x(level):.1f}" y="{top + plot_h + 20}" text-anchor="middle">{level}</text>')
    out.append(f'<text x="{left + plot_w / 2}" y="{height - 10}" text-anchor="middle">level</text>')
    for row, driver in enumerate(DRIVERS):
        points = [(x(level), y(stats[(level, driver)]["win"])) for level in levels if (level, driver) in stats]
        if not points:
            continue
        path = " ".join(f"{px:.1f},{py:.1f}" for px, py in points)
        colour = COLOURS[driver]
        # The expert's line is dashed: where another runs at 100 % too, both show.
        dash = ' stroke-dasharray="9 6"' if driver == "expert" else ""
        out.append(f'<polyline points="{path}" fill="none" stroke="{colour}" stroke-width="3"{dash}/>')
        for px, py in points:
            out.append(f'<circle cx="{px:.1f}" cy="{py:.1f}" r="4" fill="{colour}"/>')
        ly = top + 20 + row * 24
        out.append(f'<line x1="{left + plot_w + 16}" y1="{ly}" x2="{left + plot_w + 40}" y2="{ly}" '
                   f'stroke="{colour}" stroke-width="3"{dash}/>')
        out.append(f'<text x="{left + plot_w + 46}" y="{ly + 4}">{driver}</text>')
    out.append("</svg>")
    return "\n".join(out) + "\n"


def main():
    folder, markdown, svg, seconds, jobs, packs = sys.argv[1:7]
    races = load(folder)
    stats = {key: summary(value) for key, value in races.items()}
    levels = sorted({level for level, _ in stats})
    seeds = max(len(value) for value in races.values())
    Path(svg).write_text(chart(stats, levels))
    Path(markdown).write_text(f"""# Balance

What simulated players make of every level, written by `scripts/balance.sh`
({seeds} seeds a level and driver, {sum(len(v) for v in races.values())} races in {seconds} s on {jobs} cores).

- **hold** holds the accelerator and never steers.
- **steer** moves away from an obstacle it sees on its line, 0.35 s after it
  sees it (give or take a seeded error).
- **steer+packs** is steer starting every race with {packs} nitro and
  {packs} shield packs: it fires one going into a stretch crowded with
  obstacles (three or more within its reach in the next 3 s of road), as a
  player who cannot trust their reactions there would.
- **expert** reacts in 0.1 s, picks a line clear of all it sees, and fires the
  nitro and shields it owns when a crash cannot be steered away. It starts
  every race with {packs} nitro and {packs} shield packs; hold and steer own
  none, as on a fresh save.

Win rate is the share of races finished first or second. As in the game a
race goes on to the line after two opponents are home; the simulator stops
one only when the driver is still out {BEHIND_THE_FIELD} s after the last
opponent. Median finish is over all races, a stopped race counting as slower
than any finished one (— when more than half never finished). Crashes are the
driver's, AI crashes all three opponents' together, both medians a race. AI
within 3 s is the share of races in which an opponent crossed the line
within 3 s of the driver. Packs fired is the mean a race.

![Win rate by level](balance.svg)

{table(stats, levels, ["steer+packs", "expert"])}

## Where the packs are fired

Places are shares of the player's lane (on a boss loop 1.xx is the second
lap), with the number of races that fired a pack there.

### steer+packs

{places_table(stats, levels, "steer+packs")}

### expert

{places_table(stats, levels, "expert")}
""")


if __name__ == "__main__":
    main()
