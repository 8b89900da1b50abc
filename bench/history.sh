#!/usr/bin/env bash
# Benchmark of the two history steps: writes a year of stored meeting days
# (312 days of 12 races, 16 runners each, results line-up reports and hit
# summaries) into a fresh data folder, then times the steps "history"
# (stored-day scan, index, race-id list and speed files) and
# "longshot-list" (ATARILIST.txt) through mizola8-steps, process start
# included.
#
#   bench/history.sh
#
# BUILD_DIR selects the build folder (default build-bench, a Release build).
set -euo pipefail
cd "$(dirname "$0")/.."
source bench/lib.sh
JOBS=${JOBS:-$(nproc)} bench_build mizola8-steps

data=$(mktemp -d "${TMPDIR:-/tmp}/mizola8-history.XXXXXX")
trap 'rm -rf "$data"' EXIT
mkdir -p "$data/TEKICHU" "$data/SOKUDO" "$data/JRACODE" "$data/OPTION1N"
: >"$data/OPTION1N/KYOSOBA.dat"

python3 - "$data" <<'PY'
import datetime, sys
data = sys.argv[1]
def line(*items):
    return (",".join('"%s"' % i for i in items) + "\r\n").encode("cp932")
venues = {5: "東京", 6: "中山", 8: "京都", 9: "阪神", 4: "新潟", 10: "小倉"}
with open(f"{data}/JRACODE/CodeTable.csv", "wb") as f:
    for code, name in venues.items():
        f.write(line("2001", "%02d" % code, "", "", name, "", "", ""))
day = datetime.date(2025, 1, 4)
days = 0
while days < 312:
    if day.weekday() in (5, 6):
        for jyo in (5, 6, 8):
            kai, nichi = (day.month + 1) // 2, (day.day % 12) + 1
            key = "%04d%02d%02d%02d%02d%02d" % (day.year, day.month, day.day, jyo, kai, nichi)
            t = line("%d年" % day.year, "%02d月" % day.month, "%02d日" % day.day, "%d回" % kai, venues[jyo], "%d日目" % nichi)
            t += line("R番号", "馬連", "馬単", "3連複", "3連単", "ワイド1", "ワイド2", "ワイド3")
            lup = b""
            for r in range(1, 13):
                t += line("%02dR 的中" % r, "本線", "", "", "伏兵", "", "", "")
                t += line("    当目", " 1- 2", "", "", " 1→ 2→ 3", "", "", "")
                t += line("    配当", "560", "", "", str(5000 * r), "", "", "")
                t += line("    予人", "3 2", "", "", "%d 40" % (84 + r), "", "", "")
                lup += line("RC", str(r), "1010", "%02d" % r, "", "テスト特別", "３歳以上１勝クラス", "G3", "芝", "1600", "SD", "晴良")
                lup += line("RR", *["見出%d" % i for i in range(1, 17)])
                for h in range(1, 17):
                    lup += line("HS", str(h), "3", "%2d" % h, "%2d" % h, "%2d" % h, "%2d" % h, "牡", " 3", "テストホース",
                                "57.0", "騎手", "調教師", "1.%02d.%02d" % (33 + h // 8, h * 5), "1.35.10", "34.5", "34.8")
                for q in range(1, 5):
                    lup += line("Q%d" % q, " 1", " 2", " 3", " 4", " 5")
                lup += line("AT", "1", "1", "本線3点目 的中", " 1- 2", "560")
                lup += line("AT", "2", "7", "伏兵85点目 第1順的中", " 1→ 2→ 3", str(5000 * r))
                for k in range(1, 6):
                    lup += line("KK", str(k), " 1", "300", " 2", "200")
            open(f"{data}/TEKICHU/{key}tekichu.txt", "wb").write(t)
            open(f"{data}/TEKICHU/{key}lupRCM.txt", "wb").write(lup)
            days += 1
            if days == 312:
                break
    day += datetime.timedelta(days=1)
PY

for step in history longshot-list; do
  t0=$(now)
  "$build/app/mizola8-steps" "$data" "$step" >"$data/$step.log"
  t1=$(now)
  printf '%-15s %8s s  (%s texts)\n' "$step" "$(elapsed "$t0" "$t1")" "$(wc -l <"$data/$step.log")"
done
echo "stored days: $(wc -l <"$data/TEKICHU/RACEIDYMDLKN.txt"), race ids: $(wc -l <"$data/SOKUDO/RACEID.txt")," \
  "speed files: $(ls "$data/SOKUDO" | grep -c '^HR'), hit lines: $(wc -l <"$data/TEKICHU/ATARILIST.txt")"
