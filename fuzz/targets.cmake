# The fuzz targets, fuzz/fuzz_<name>.cpp, shared by the libFuzzer build
# (fuzz/CMakeLists.txt) and the replays of the ordinary builds
# (fuzz/replay.cmake). fuzz/run.sh and fuzz/ci.sh take the same list from
# here. Every target links the whole core and the sample generator.
set(M8_FUZZ_TARGETS
  # record parsers, item and line readers, code table
  records items codetable
  # model and statistics files, extended records, runner structure files
  model stats exrecords racekouzou
  # odds text files into odds matrices
  oddsset
  # the results-history views' stored day files and the past-runs view
  kaisaidays dayview tekichulist kakoso
  # the race view of a picked race
  raceview
  # the weekly road's steps over their record files
  standin kouzou zenjitsu extended predict realtime
  # settings, step marks and the data folder's lock file
  settings stepmarks
)
set(M8_FUZZ_LIBS m8_app m8_sample)
