# The hardening Debian builds its packages with: the flags `dpkg-buildflags`
# gives with DEB_BUILD_MAINT_OPTIONS=hardening=+all on amd64 (stack-clash
# and control-flow protection are in it from dpkg 1.22, Debian 13, on), for
# every build but those with sanitizers or the fuzzers, which instrument the
# same places in their own way. Position-independent executables are
# Debian's compilers' own default. Included before any target.
option(MEGACHOW_HARDEN "Build with Debian's hardening flags (off with sanitizers and fuzzers)" ON)

if(MEGACHOW_HARDEN AND NOT MEGACHOW_SANITIZE AND NOT MEGACHOW_THREAD_SANITIZE AND NOT MEGACHOW_FUZZ)
  add_compile_options(-fstack-protector-strong -fstack-clash-protection -Wformat -Werror=format-security)
  if(CMAKE_SYSTEM_PROCESSOR MATCHES "x86_64|AMD64|i.86")
    add_compile_options(-fcf-protection)
  endif()
  # The C library's checked string and memory calls want optimisation.
  add_compile_definitions($<$<NOT:$<CONFIG:Debug>>:_FORTIFY_SOURCE=2>)
  add_link_options(LINKER:-z,relro LINKER:-z,now)
endif()
