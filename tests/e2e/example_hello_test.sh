#!/usr/bin/env bash
# The framework as a library: the native, 64-bit and 32-bit builds are installed into a fresh
# prefix each; examples/hello is configured and built against the installed packages only (never
# the source tree); the 64-bit program runs under Wine, a click on its toolbar's button from
# outside changes its caption through its handler, and its close box writes its arrangement; the
# 32-bit program configures, compiles and links. The installed trees hold no test, benchmark or
# demo file, and every installed header compiles on its own include directory.
set -euo pipefail
ROOT=$1
BUILD=$2
. "$ROOT/tests/e2e/demo_driver.sh"

e2e_workdir
prefix="$WORK/prefix"
for b in native win64 win32; do
  cmake --install "$ROOT/build/$b" --prefix "$prefix/$b" >/dev/null
done
tbdata="$prefix/native/bin/tbdata"
check "the native install has tbdata" "[ -x '$tbdata' ]"

# Nothing but the framework is installed.
check "no test, benchmark or demo file is installed" \
  "[ -z \"\$(find '$prefix' -iname 'test_*' -o -iname '*_tests*' -o -iname '*bench*' -o -iname '*demo*' -o -iname '*gtest*' -o -iname '*gmock*')\" ]"
check "the only programs installed are tbdata" \
  "[ -z \"\$(find '$prefix' -type f \\( -iname '*.exe' -o -perm -u+x \\) ! -name 'tbdata*')\" ]"
headers=$(cd "$prefix/win64/include/kestrel" && find . -name '*.h' | sed 's|^\./||' | sort)
for h in $headers; do echo "#include \"$h\""; done >"$WORK/all_headers.cpp"
check "every installed header compiles on the installed include directory alone" \
  "x86_64-w64-mingw32-g++-posix -std=c++17 -fsyntax-only -DWIN32_LEAN_AND_MEAN -DNOMINMAX -D_WIN32_WINNT=0x0601 -DWINVER=0x0601 -I '$prefix/win64/include/kestrel' '$WORK/all_headers.cpp'"

build_hello() {  # bits toolchain
  cmake -S "$ROOT/examples/hello" -B "$WORK/hello$1" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_TOOLCHAIN_FILE="$prefix/win$1/share/kestrel/cmake/$2" \
    -DCMAKE_PREFIX_PATH="$prefix/win$1" -DKESTREL_TBDATA="$tbdata" >"$WORK/configure$1.log" 2>&1 &&
    cmake --build "$WORK/hello$1" >"$WORK/build$1.log" 2>&1
}
check "the 64-bit example builds against the installed package" "build_hello 64 toolchain-x86_64-mingw.cmake"
check "the 32-bit example builds against the installed package" "build_hello 32 toolchain-i686-mingw.cmake"
check "the 32-bit program is a 32-bit Windows program" "file '$WORK/hello32/hello.exe' | grep -q 'PE32 executable'"
[ $fail = 0 ] || { cat "$WORK"/configure*.log "$WORK"/build*.log 2>/dev/null | tail -30; exit 1; }

# The 64-bit program, used from outside.
wine_prefix_ensure
wine_xvfb_ensure
"$ROOT/scripts/wine-run" --test "$WORK/hello64/hello.exe" >/dev/null 2>&1 &
DEMO_PID=$!
check "the program's window appears" "wait_visible 'Hello'"
check "its toolbar floats" "wait_visible 'Greetings'"
read -r tx ty tw th <<<"$(geometry 'Greetings')"
# The toolbar's one button, below its caption strip.
xdotool mousemove $((tx + 20)) $((ty + th - 14))
sleep 0.3
xdotool click 1
check "a click on its button runs the handler" "wait_visible 'Hello - greeted 1'"
demo_screenshot "$BUILD/e2e-example-hello.png"
DEMO_WINDOW=$(xdotool search --onlyvisible --name '^Hello - greeted 1$' | head -n 1)
demo_close
check "the close box ends it" "demo_wait_exit 30"
check "and writes its arrangement" "[ -s '$WORK/hello.tb' ] && '$tbdata' to-json '$WORK/hello.tb' --arrangement | grep -q Greetings"
exit $fail
