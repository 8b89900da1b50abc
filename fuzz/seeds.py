#!/usr/bin/env python3
"""Seeds the fuzz corpora from a sample-week data folder.

fuzz/seeds.py DATAFOLDER OUTDIR [RESULTSFOLDER] writes a few small seed
files per target into OUTDIR/<target>/seed-NN (files already there are
replaced or removed). DATAFOLDER is a week taken through the road in
prediction mode, RESULTSFOLDER the same week in results mode (stored day
files, payouts, the real-time files). The seeds depend only on the bytes of
the sample week: the marks of the steps, which hold the system's boot and
times, are given fixed ones.
"""
import glob
import os
import re
import sys

SEP = b"\n--8<--\n"
TARGETS = ["records", "items", "codetable", "model", "stats", "exrecords", "racekouzou", "oddsset",
           "kaisaidays", "dayview", "tekichulist", "kakoso", "raceview", "standin", "kouzou", "zenjitsu",
           "extended", "predict", "realtime", "settings", "stepmarks"]
RA, SE, UM, KS, HR, EX, RACE = 1272, 555, 1609, 4161, 719, 2603, 24022


def head(path, n):
    try:
        with open(path, "rb") as f:
            return f.read(n)
    except OSError:
        return b""


def whole(path):
    return head(path, 1 << 30)


def records(path, length, count):
    data = head(path, length * count)
    return [data[i:i + length] for i in range(0, len(data), length) if data[i:i + length]]


def lines(path, count):
    return head(path, 1 << 20).split(b"\n")[:count]


def head_lines(path, count):
    """The first count lines with their line ends."""
    return b"".join(l + b"\n" for l in lines(path, count) if l)


def cut_at_line(data, n):
    """At most n bytes, ending after a whole line when there is one."""
    if len(data) <= n:
        return data
    end = data.rfind(b"\n", 0, n)
    return data[:end + 1] if end >= 0 else data[:n]


def race_key(rec):
    """Year MonthDay JyoCD RaceNum of an RA, SE or HR record."""
    return rec[11:19] + rec[19:21] + rec[25:27]


def of_race(path, length, key, limit):
    data = whole(path)
    out = [data[i:i + length] for i in range(0, len(data), length) if race_key(data[i:i + length]) == key]
    return b"".join(out[:limit])


def small_model(folder, word, keep):
    """The six files of a surface's model (in the target's order: total
    data, categories, counts, closing, pace and run-through weights; the
    hurdle model's run-through weights serve as all three), cut to the
    first `keep` categories of every factor: one item a line, a block of
    TotalData(i) lines per factor."""
    f = lambda name: os.path.join(folder, name % word)
    total = whole(f("QA1%sTotalData201901N2025.dat")).split(b"\r\n")[:30]
    try:
        counts = [int(x) for x in total]
    except ValueError:
        return None
    soha = f("QA1%sSohaWeightData201901N2025.dat")
    agari = f("QA1%sAgariWeightData201901N2025.dat")
    pace = f("QA1%sPaceWeightData201901N2025.dat")
    files = [f("%sItemCategory201901N2025.dat"), f("%sItemCategoryCount201901N2025.dat"),
             agari if os.path.exists(agari) else soha, pace if os.path.exists(pace) else soha, soha]
    parts = [b"".join(b"%d\r\n" % min(n, keep) for n in counts)]
    for name in files:
        items, out, at = whole(name).split(b"\r\n"), b"", 0
        for n in counts:
            out += b"".join(i + b"\r\n" for i in items[at:at + min(n, keep)])
            at += n
        parts.append(out)
    return SEP.join(parts)


def results_seeds(week, seeds):
    """The stored day files (TEKICHU/<key><tail>) of up to three days."""
    days = sorted(os.path.basename(f)[:14] for f in glob.glob(os.path.join(week, "TEKICHU", "*tekichu.txt")))
    for key in days[:3]:
        day = lambda tail: head(os.path.join(week, "TEKICHU", key + tail), 32768)
        lup = day("lupRCM.txt")
        seeds["kaisaidays"].append(SEP.join([day("tekichu.txt"), lup, key.encode() + b"\r\n"]))
        seeds["dayview"].append(SEP.join([day(t) for t in ["tekichu.txt", "tekichuPC.txt", "kaiteki.txt",
                                                           "kaitekiPC.txt", "lupRCM.txt"]] + [b"label"]))
        seeds["tekichulist"].append(lup)
    # The long-shot target reads up to three days in one walk.
    seeds["tekichulist"].append(SEP.join(head(os.path.join(week, "TEKICHU", k + "lupRCM.txt"), 20000)
                                         for k in days[:3]))
    for f in sorted(glob.glob(os.path.join(week, "UMAGOTOEXTHISWEEKN", "*EX.dat")))[:2]:
        seeds["kakoso"].append(head(f, EX * 4))


def raceview_seed(week):
    """A race with its bet lists and ranks: item, details, RA, HR, bet lists,
    odds matrices, ranks, a runner's extended records, its structure file."""
    p = lambda *a: os.path.join(week, *a)
    keys = sorted(os.path.basename(f)[:12] for f in glob.glob(p("KAIME", "????????????SORT.dat")))
    if not keys:
        return None
    key = keys[0].encode()
    details = [l for l in lines(p("RACETHISWEEKNSYOSAI.dat"), 1000) if key in l][:1]
    kaime = lambda tail, n: cut_at_line(head(p("KAIME", keys[0] + tail), n), n)
    race = head(p("RACE", keys[0] + ".dat"), RACE)
    ketto = race[1235:1245]
    ex = head(p("UMAGOTOEXTHISWEEKN", ketto.decode("ascii", "replace") + "EX.dat"), EX * 2)
    ra = records(p("RATHISWEEKNNEW.dat"), RA, 1) + [of_race(p("RATHISWEEKNNEW.dat"), RA, key, 1)]
    parts = [b" " * 9 + key, b"".join(details), b"".join(dict.fromkeys(ra)), of_race(p("HRTHISWEEKN.dat"), HR, key, 1)]
    parts += [kaime(t, 3000) for t in ["UMARENSORT.dat", "UMATANSORT.dat", "SANRENSORT.dat", "SANRENTANSORT.dat"]]
    parts += [kaime(t, 3000) for t in ["UMARENODDS.dat", "UMATANODDS.dat", "SANRENODDS.dat", "SANRENTANODDS.dat"]]
    parts += [kaime("SORT.dat", 4000), ex, race]
    return SEP.join(parts)


def week_seeds(week, seeds):
    """The weekly road's steps over one week's files (either mode)."""
    p = lambda *a: os.path.join(week, *a)
    # Two races of the weeks before and the last race of this week (whose
    # data kind tells the mode).
    all_ra = whole(p("RATHISWEEKNNEW.dat"))
    ra_new = records(p("RATHISWEEKNNEW.dat"), RA, 2) + ([all_ra[-RA:]] if len(all_ra) >= 3 * RA else [])
    se_new = whole(p("SETHISWEEKNNEW.dat"))
    last_key = race_key(ra_new[-1]) if ra_new else b""
    # The race view of the first race with bet lists.
    rv = raceview_seed(week)
    if rv:
        seeds["raceview"].append(rv)
    # The stand-in's delivered files and real-time answers.
    weekly = sorted(glob.glob(p("JVDATA", "TOKURACETCVNRCVN", "*")))
    odds = sorted(glob.glob(p("JVDATA", "TOKURACETCOVRCOV", "*")))
    rt_results = sorted(glob.glob(p("JVDATA", "0B12", "*")))
    rt_odds = sorted(glob.glob(p("JVDATA", "0B30", "*")))
    if weekly:
        seeds["standin"].append(SEP.join([cut_at_line(head(weekly[0], 4096), 4096),
                                          head_lines(weekly[-1], 12),
                                          head_lines(odds[0], 3) if odds else b"",
                                          head_lines(rt_results[0], 8) if rt_results else b"",
                                          head_lines(rt_odds[0], 3) if rt_odds else b""]))
    # The structure and cancellation steps.
    seeds["kouzou"].append(SEP.join([b"".join(records(p("RATHISWEEKN.dat"), RA, 3)),
                                     b"".join(records(p("SETHISWEEKN.dat"), SE, 10)),
                                     b"".join(records(p("UMTHISWEEKN.dat"), UM, 6)),
                                     b"".join(records(p("RARIALTIME.dat"), RA, 2)),
                                     b"".join(records(p("SERIALTIME.dat"), SE, 6))]))
    # The previous-day fix.
    horses = [l.strip().strip(b'"') for l in lines(p("KETTONUMTHISWEEKN.dat"), 3) if l.strip()]
    first_horse = horses[0].decode("ascii", "replace") if horses else ""
    seeds["zenjitsu"].append(SEP.join([head_lines(p("KETTONUMTHISWEEKN.dat"), 3),
                                       b"".join(records(p("UMAGOTOTHISWEEKN", first_horse + ".dat"), SE, 3)),
                                       b"".join(ra_new), b"".join(records(p("HRTHISWEEKN.dat"), HR, 2))]))
    # The calculation.
    kyosoba = whole(p("OPTION1N", "KYOSOBA.dat"))
    listed = [kyosoba[i:i + 228] for i in range(0, len(kyosoba), 228) if kyosoba[i:i + 10] in horses]
    seeds["extended"].append(SEP.join([head_lines(p("HAHAHANNUMTHISWEEKN.dat"), 3),
                                       head_lines(p("KETTONUMTHISWEEKN.dat"), 3),
                                       b"".join(records(p("UMTHISWEEKNNEW.dat"), UM, 3)),
                                       b"".join(records(p("KSTHISWEEKN.dat"), KS, 2)), b"".join(ra_new),
                                       b"".join(records(p("UMAGOTOTHISWEEKN", first_horse + ".dat"), SE, 4)),
                                       b"".join(listed[:10])]))
    # The prediction run of this week's last race.
    runners = [se_new[i:i + SE] for i in range(0, len(se_new), SE) if race_key(se_new[i:i + SE]) == last_key]
    ketto = runners[0][30:40].decode("ascii", "replace") if runners else ""
    seeds["predict"].append(SEP.join([ra_new[-1] if ra_new else b"", b"".join(runners[:18]),
                                      of_race(p("HRTHISWEEKN.dat"), HR, last_key, 1),
                                      head(p("UMAGOTOEXTHISWEEKN", ketto + "EX.dat"), EX * 3)]))
    # The real-time files over the structure file of their first race.
    se_rt = records(p("SERIALTIME.dat"), SE, 8)
    if se_rt:
        key = race_key(se_rt[0]).decode("ascii", "replace")
        seeds["realtime"].append(SEP.join([b"".join(ra_new), b"".join(se_rt),
                                           b"\n".join(lines(p("O1RIALTIME.dat"), 2)),
                                           head(p("RACE", key + ".dat"), RACE)]))


def stepmarks_seeds(seeds):
    """The marks' folder of a road stopped in its prediction run: finished
    marks of the steps before, the unfinished one, a flush between them.
    The marks of a real road hold the system's boot and times: fixed ones
    here, so that the seeds never change."""
    boot = b"00000000-0000-0000-0000-000000000000"
    done = [b"download", b"odds-download", b"trifecta-download", b"structure", b"previous-day-fix", b"extended",
            b"odds-set"]
    marks = [n + b"." + boot + b"." + str(100 * (i + 1)).encode() for i, n in enumerate(done)] + [b"predict"]
    seeds["stepmarks"].append(SEP.join([b"\n".join(marks), boot + b" 450\n", b""]))


def main():
    week, out = sys.argv[1], sys.argv[2]
    p = lambda *a: os.path.join(week, *a)
    seeds = {t: [] for t in TARGETS}
    for name, length in [("RATHISWEEKN.dat", RA), ("SETHISWEEKN.dat", SE), ("UMTHISWEEKN.dat", UM),
                         ("KSTHISWEEKN.dat", KS), ("HRTHISWEEKN.dat", HR)]:
        seeds["records"] += records(p(name), length, 2)
    for name in ["O1RIALTIME.dat", "O2THISWEEKN.dat", "O4THISWEEKN.dat", "O5THISWEEKN.dat", "O6THISWEEKN.dat"]:
        first = lines(p(name), 2)
        seeds["records"] += [l + b"\n" for l in first if l]
        seeds["oddsset"].append(b"\n".join(first))
    codes = head(p("JRACODE", "CodeTable.csv"), 8192)
    seeds["codetable"].append(codes)
    seeds["items"] += [codes[:2048], head(p("KETTONUMTHISWEEKN.dat"), 2048),
                       head(p("RACETHISWEEKNSYOSAI.dat"), 4096)]
    for word in ["Siba", "Shog"]:
        model = small_model(p("OPTION1N"), word, 4)
        if model:
            seeds["model"].append(model)
    for name, length in [("STALLION.dat", 402), ("KYOSOBA.dat", 228), ("KISHU.dat", 121), ("HNSKLINK.dat", 22)]:
        for f in glob.glob(p("OPTION1N", name)):
            seeds["stats"].append(head(f, length * 4))
    for f in sorted(glob.glob(p("UMAGOTOEXTHISWEEKN", "*EX.dat")))[:3]:
        seeds["exrecords"].append(head(f, EX * 6))
    for f in sorted(glob.glob(p("RACE", "*.dat")))[:3]:
        seeds["racekouzou"].append(head(f, 1 << 16))
    for f in sorted(glob.glob(p("UMAGOTOEXTHISWEEKN", "*EX.dat")))[:3]:
        seeds["kakoso"].append(head(f, EX * 4))
    week_seeds(week, seeds)
    if len(sys.argv) > 3:
        results_seeds(sys.argv[3], seeds)
        week_seeds(sys.argv[3], seeds)
    stepmarks_seeds(seeds)
    # The settings file has no sample: every setting the program reads.
    seeds["settings"].append(b"WebSiteBase=https://www.example.jp\r\nContactMailAddress=info@example.jp\r\n"
                             b"AdClientId=ca-pub-0000\r\nAnalyticsScriptHost=https://stats.example.jp/\r\n"
                             b"JvDataFolder=JVDATA\r\nJvInitSid=MZ08\r\n"
                             b"SupportSiteAddress=https://support.example.jp/\r\n" + SEP + b"AdSlot728x90= 1234 ")
    for target, items in seeds.items():
        d = os.path.join(out, target)
        os.makedirs(d, exist_ok=True)
        for f in glob.glob(os.path.join(d, "seed-*")):
            os.remove(f)
        for i, s in enumerate(x for x in items if x):
            with open(os.path.join(d, "seed-%02d" % i), "wb") as f:
                f.write(s)


if __name__ == "__main__":
    main()
