#!/bin/bash
# SPDX-License-Identifier: GPL-3.0-or-later
# README's demo: `zarnix-server --demo` prints the class address and a
# teacher's password made for the run, serves the game there and the
# report after that login, keeps the class's code from run to run but
# never the password, and stops on SIGTERM with status 0. Hostile requests
# through the real HTTP parser: escaped path tricks, a long path, a body
# beyond the limit, a row that is no row, a client that never ends its
# request.
. "$(dirname "$0")/../support/sim_check.sh" "$@"
command -v curl >/dev/null || { echo "skipped: no curl"; exit 77; }
[ -f "$build/web/index.html" ] || { echo "skipped: no web build to serve"; exit 77; }
export XDG_DATA_HOME=$work/data

# The server's output is read through a pipe as it comes, up to its line
# on the teacher's report; the rest goes on into out.txt.
start_demo() {
    rm -f out.pipe && mkfifo out.pipe
    "$build/zarnix-server" --demo --listen 127.0.0.1:0 >out.pipe 2>err.txt &
    pid=$!
    exec 5<out.pipe
    : >out.txt
    while IFS= read -r -t 30 line <&5; do
        printf '%s\n' "$line" >>out.txt
        [[ $line != *"teacher's report"* ]] || break
    done
    cat <&5 >>out.txt &
    exec 5<&-
    base=$(sed -n 's|^zarnix-server: listening on \(http://127\.0\.0\.1:[0-9]*\)/$|\1|p' out.txt)
    class=$(sed -n 's|^zarnix-server: the demo class plays at \(.*\)$|\1|p' out.txt)
    password=$(sed -n 's|.*(name teacher, password \([A-Za-z0-9]*\))$|\1|p' out.txt)
    [ -n "$base" ] && [ -n "$class" ] && [ ${#password} -ge 12 ] || fail "the demo said: $(cat out.txt err.txt)"
}
stop_demo() {
    kill -TERM "$pid"
    wait "$pid" || fail "the server ended with $? on SIGTERM"
}
status() { curl -s -o /dev/null -w '%{http_code}' "$@"; }

start_demo
# A client that never ends its request is cut off by the server's timeouts
# (some fifteen seconds); the checks below run meanwhile.
exec 3<>"/dev/tcp/127.0.0.1/${base##*:}"
printf 'GET / HTTP/1.1\r\nHost: slow\r\n' >&3
(
    status=0
    timeout 40 cat <&3 >/dev/null || status=$?
    echo "$status" >cut_off
) &
slow=$!
exec 3<&-
first_code=${class##*/c/} first_password=$password
[ "$(status "$class")" = 200 ] || fail "the class page"
curl -s -o page.html "$class"
grep -q 'class-store.js' page.html || fail "the class page has no class store"
[ "$(status "$base/teacher/class/demo/report")" = 401 ] || fail "the report without login"
[ "$(status -c jar --data "name=teacher&password=wrong" "$base/teacher/login")" = 401 ] ||
    fail "a wrong password"
code=${class%/}
code=${code##*/}
row=$'2026-12-07T09:00:05+01:00,ANN,Climber,+,12,7,+,8,15,? + 8 = 15,7,1,4.0\r\n'
head -c 100000 /dev/zero >big
# shellcheck disable=SC2016
while read -r expected args; do
    eval "got=\$(status $args)"
    [ "$got" = "$expected" ] || fail "$args: $got, not $expected"
done <<CASES
404 --path-as-is "$base/c/$code/..%2f..%2fteacher%2fclass%2fdemo%2fZARNIX.CSV"
404 --path-as-is "$base/c/$code/../../etc/passwd"
404 --path-as-is "$base/c/$code/%2e%2e/%2e%2e/etc/passwd"
404 "$base/c/$code/ZARNIX.CSV"
404 "$base/c/$code/$(printf 'a%.0s' $(seq 3000))"
413 --data-binary @big "$base/c/$code/api/rows?file=CSV&device=demodevice1&seq=1"
400 --data-binary 'no row' "$base/c/$code/api/rows?file=CSV&device=demodevice1&seq=1"
200 --data-binary "\$row" "$base/c/$code/api/rows?file=CSV&device=demodevice1&seq=1"
CASES
wait "$slow"
[ "$(cat cut_off)" -ne 124 ] || fail "a slow client was never cut off"
# The wrong password made this address wait a second, long over by now.
login=$(status -c jar --data "name=teacher&password=$password" "$base/teacher/login")
[ "$login" = 303 ] || fail "the printed password: $login"
curl -s -b jar -o report.html "$base/teacher/class/demo/report"
grep -q '>ANN<' report.html || fail "the report does not show the row played"
grep -q "is refused" err.txt || fail "no log line for the refused row"
stop_demo

start_demo
[ "${class##*/c/}" = "$first_code" ] || fail "the class code changed from run to run"
[ "$password" != "$first_password" ] || fail "the password stayed the same"
stop_demo
