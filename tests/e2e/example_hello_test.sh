#!/usr/bin/env bash
# The framework as a library: the optimised native, the 64-bit and the 32-bit builds are
# installed into a fresh prefix each, as the README says; examples/hello and
# examples/commands_in_code are configured and built against the installed packages only (never
# the source tree), with no link option of their own; each 64-bit program runs under Wine and a
# click on its toolbar's button from outside runs its handler (hello's close box writes its
# arrangement); the 32-bit programs configure, compile and link. The installed trees hold no test,
# benchmark or demo file, the licence, a small tbdata without sanitizers, and headers that compile
# on their own include directory with no macros set.
set -euo pipefail
ROOT=$1
BUILD=$2
. "$ROOT/tests/e2e/demo_driver.sh"

e2e_workdir
prefix="$WORK/prefix"
# As the README says: the native tree from the optimised build, never the sanitized test build.
cmake --install "$ROOT/build/release" --prefix "$prefix/native" >/dev/null
for b in win64 win32; do
  cmake --install "$ROOT/build/$b" --prefix "$prefix/$b" >/dev/null
done
tbdata="$prefix/native/bin/tbdata"
check "the native install has tbdata" "[ -x '$tbdata' ]"
check "the installed tbdata is under 1 MB" "[ \$(stat -c %s '$tbdata') -lt 1048576 ]"
check "the installed tbdata links no sanitizer runtime" "! ldd '$tbdata' | grep -qi 'asan\|ubsan' && ! grep -q __asan_init '$tbdata'"
check "the installed model library needs no sanitizer runtime" \
  "! nm '$prefix/native/lib/libkestrel_model.a' 2>/dev/null | grep -q __asan && ! grep -rq fsanitize '$prefix/native/lib/cmake'"
for b in native win64 win32; do
  check "the $b install holds the licence" "grep -q 'MIT License' '$prefix/$b/share/doc/kestrel/LICENSE'"
done
check "the package forces no macros on a host" "! grep -rq 'NOMINMAX\|WIN32_LEAN_AND_MEAN\|_WIN32_WINNT' '$prefix/win64/lib/cmake'"
check "the framework links the runtimes statically into a host" "grep -q 'static-libstdc++' '$prefix/win64/lib/cmake/Kestrel/KestrelTargets.cmake'"

# Nothing but the framework is installed.
check "no test, benchmark or demo file is installed" \
  "[ -z \"\$(find '$prefix' -iname 'test_*' -o -iname '*_tests*' -o -iname '*bench*' -o -iname '*demo*' -o -iname '*gtest*' -o -iname '*gmock*')\" ]"
check "the only programs installed are tbdata" \
  "[ -z \"\$(find '$prefix' -type f \\( -iname '*.exe' -o -perm -u+x \\) ! -name 'tbdata*')\" ]"
headers=$(cd "$prefix/win64/include/kestrel" && find . -name '*.h' | sed 's|^\./||' | sort)
for h in $headers; do echo "#include \"$h\""; done >"$WORK/all_headers.cpp"
check "every installed header compiles on the installed include directory alone, with no macros set" \
  "x86_64-w64-mingw32-g++-posix -std=c++17 -fsyntax-only -I '$prefix/win64/include/kestrel' '$WORK/all_headers.cpp'"

build_example() {  # example bits toolchain
  cmake -S "$ROOT/examples/$1" -B "$WORK/$1$2" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_TOOLCHAIN_FILE="$prefix/win$2/share/kestrel/cmake/$3" \
    -DCMAKE_PREFIX_PATH="$prefix/win$2" -DKESTREL_TBDATA="$tbdata" >"$WORK/configure$1$2.log" 2>&1 &&
    cmake --build "$WORK/$1$2" >"$WORK/build$1$2.log" 2>&1
}
for example in hello commands_in_code; do
  check "the 64-bit $example builds against the installed package" "build_example $example 64 toolchain-x86_64-mingw.cmake"
  check "the 32-bit $example builds against the installed package" "build_example $example 32 toolchain-i686-mingw.cmake"
  check "the 32-bit $example is a 32-bit Windows program" "file '$WORK/${example}32/$example.exe' | grep -q 'PE32 executable'"
  # The examples' CMakeLists add no link option: the package links the runtimes in.
  check "the 64-bit $example needs no runtime DLL" \
    "! x86_64-w64-mingw32-objdump -p '$WORK/${example}64/$example.exe' | grep -qi 'DLL Name: lib\(stdc++\|gcc\|winpthread\)'"
done
[ $fail = 0 ] || { cat "$WORK"/configure*.log "$WORK"/build*.log 2>/dev/null | tail -30; exit 1; }

# Each 64-bit program, used from outside: it starts, its toolbar floats, a click at (dx, dy) from
# the toolbar's bottom-left corner (its first button, below the caption strip) runs its handler,
# which names the main window `after`; Alt+F4 ends it.
run_and_click() {  # example window toolbar dx dy after
  "$ROOT/scripts/wine-run" --test "$WORK/${1}64/$1.exe" >/dev/null 2>&1 &
  DEMO_PID=$!
  check "the $1 window appears" "wait_visible '$2'"
  check "its toolbar $3 floats" "wait_visible '$3'"
  read -r tx ty tw th <<<"$(geometry "$3")"
  xdotool mousemove $((tx + $4)) $((ty + th - $5))
  sleep 0.3
  xdotool click 1
  check "a click on its button runs the handler" "wait_visible '$6'"
  demo_screenshot "$BUILD/e2e-example-$1.png"
  DEMO_WINDOW=$(xdotool search --onlyvisible --name "^$6\$" | head -n 1)
  demo_close
  check "the close box ends it" "demo_wait_exit 30"
}
wine_prefix_ensure
wine_xvfb_ensure
run_and_click hello 'Hello' 'Greetings' 20 14 'Hello - greeted 1'
check "and writes its arrangement" "[ -s '$WORK/hello.tb' ] && '$tbdata' to-json '$WORK/hello.tb' --arrangement | grep -q Greetings"
# Its toolbar and commands are made in code, answered by a typed handler.
run_and_click commands_in_code 'Counter' 'Counting' 14 12 'Counter - counted 1'
exit $fail
