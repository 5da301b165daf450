# The benchmark asked for JSON prints only Google Benchmark's JSON on standard
# output, and its ratios against their floors on standard error.
# Run by CTest: cmake -DFRAME_BENCH=path/to/frame_bench -P json_report_test.cmake
# This checks the report's form only. Whether a goal is met is the benchmark's
# own verdict (exit status 2, "NOT MET"), and on a shared or loaded machine a
# run this short can miss one, so 2 is accepted here; any other failure is not.
execute_process(COMMAND ${FRAME_BENCH} --benchmark_format=json "--benchmark_filter=^(PageClear|ClearScreen)$"
                        --benchmark_min_time=0.01
                RESULT_VARIABLE status OUTPUT_VARIABLE report ERROR_VARIABLE ratios)
if(NOT status EQUAL 0 AND NOT status EQUAL 2)
  message(FATAL_ERROR "frame_bench ended with ${status}:\n${ratios}")
endif()
if(status EQUAL 2 AND NOT ratios MATCHES "NOT MET")
  message(FATAL_ERROR "frame_bench ended with 2 but names no missed goal:\n${ratios}")
endif()
string(JSON name ERROR_VARIABLE problem GET "${report}" benchmarks 0 name)
if(problem)
  message(FATAL_ERROR "standard output is no benchmark JSON (${problem}):\n${report}")
endif()
if(NOT name STREQUAL "PageClear")
  message(FATAL_ERROR "the JSON names the benchmark '${name}', not PageClear")
endif()
if(NOT ratios MATCHES "ClearScreen +[0-9.]+ x PageClear +\\(goal at most [0-9.]+ x\\)  (met|NOT MET)")
  message(FATAL_ERROR "no ratio of ClearScreen against PageClear on standard error:\n${ratios}")
endif()
