# The hardening Debian builds its packages with: the flags `dpkg-buildflags`
# gives with DEB_BUILD_MAINT_OPTIONS=hardening=+all on amd64 (stack-clash
# and control-flow protection are in it from dpkg 1.22, Debian 13, on), for
# every build but those with sanitizers or the fuzzers, which instrument the
# same places in their own way. Position-independent executables are
# Debian's compilers' own default. Included before any target.
option(MEGACHOW_HARDEN "Build with Debian's hardening flags (off with sanitizers and fuzzers)" ON)

# Not with emscripten either: its libc has no stack-protector guard, and
# wasm keeps return addresses out of the memory a program can write.
if(MEGACHOW_HARDEN AND NOT MEGACHOW_SANITIZE AND NOT MEGACHOW_THREAD_SANITIZE AND NOT MEGACHOW_FUZZ AND NOT EMSCRIPTEN)
  add_compile_options(-fstack-protector-strong -Wformat -Werror=format-security)
  if(CMAKE_SYSTEM_PROCESSOR MATCHES "x86_64|AMD64|i.86")
    add_compile_options(-fcf-protection)
  endif()
  # The C library's checked string and memory calls want optimisation.
  add_compile_definitions($<$<NOT:$<CONFIG:Debug>>:_FORTIFY_SOURCE=2>)
  if(WIN32)
    # For Windows (mingw-w64): the stack protector's guard and the checked
    # calls are in libssp, which the flag links. No -fstack-clash-protection:
    # mingw's GCC 12 stops on it with an internal error in optimised builds
    # (i386_pe_seh_unwind_emit), and Windows programs probe every frame
    # larger than a page anyway (___chkstk_ms). PE has no relro or binding
    # now; its counterparts are the loader's address randomisation (also of
    # 64-bit addresses) and data that cannot be run, which binutils gives by
    # default and are asked for here all the same.
    add_link_options(-fstack-protector-strong LINKER:--dynamicbase LINKER:--high-entropy-va LINKER:--nxcompat)
  else()
    add_compile_options(-fstack-clash-protection)
    add_link_options(LINKER:-z,relro LINKER:-z,now)
  endif()
endif()
