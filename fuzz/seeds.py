#!/usr/bin/env python3
"""Seeds the fuzz corpora from a sample-week data folder.

fuzz/seeds.py DATAFOLDER CORPUSDIR [RESULTSFOLDER] writes a few small seed
files per target into CORPUSDIR/<target>/ (existing corpus files are kept).
RESULTSFOLDER, a week taken through the road in results mode, gives the
stored day files of the results-history targets.
"""
import glob
import os
import sys

SEP = b"\n--8<--\n"


def head(path, n):
    try:
        with open(path, "rb") as f:
            return f.read(n)
    except OSError:
        return b""


def records(path, length, count):
    data = head(path, length * count)
    return [data[i:i + length] for i in range(0, len(data), length) if data[i:i + length]]


def lines(path, count):
    return head(path, 1 << 20).split(b"\n")[:count]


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
        seeds["kakoso"].append(head(f, 2603 * 4))


def main():
    week, out = sys.argv[1], sys.argv[2]
    p = lambda *a: os.path.join(week, *a)
    seeds = {t: [] for t in ["records", "items", "codetable", "model", "stats", "exrecords", "racekouzou",
                             "oddsset", "kaisaidays", "dayview", "tekichulist", "kakoso"]}
    for name, length in [("RATHISWEEKN.dat", 1272), ("SETHISWEEKN.dat", 555), ("UMTHISWEEKN.dat", 1609),
                         ("KSTHISWEEKN.dat", 4161), ("HRTHISWEEKN.dat", 719)]:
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
        files = sorted(glob.glob(p("OPTION1N", "*%s*" % word)))
        if files:
            seeds["model"].append(SEP.join(head(f, 16384) for f in files[:6]))
    for name, length in [("STALLION.dat", 402), ("KYOSOBA.dat", 228), ("KISHU.dat", 121), ("HNSKLINK.dat", 22)]:
        for f in glob.glob(p("OPTION1N", name)):
            seeds["stats"].append(head(f, length * 4))
    for f in sorted(glob.glob(p("UMAGOTOEXTHISWEEKN", "*EX.dat")))[:3]:
        seeds["exrecords"].append(head(f, 2603 * 6))
    for f in sorted(glob.glob(p("RACE", "*.dat")))[:3]:
        seeds["racekouzou"].append(head(f, 1 << 16))
    for f in sorted(glob.glob(p("UMAGOTOEXTHISWEEKN", "*EX.dat")))[:3]:
        seeds["kakoso"].append(head(f, 2603 * 4))
    if len(sys.argv) > 3:
        results_seeds(sys.argv[3], seeds)
    for target, items in seeds.items():
        d = os.path.join(out, target)
        os.makedirs(d, exist_ok=True)
        for i, s in enumerate(x for x in items if x):
            with open(os.path.join(d, "seed-%02d" % i), "wb") as f:
                f.write(s)


if __name__ == "__main__":
    main()
