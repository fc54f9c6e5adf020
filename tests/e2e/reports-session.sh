#!/bin/sh
# A session with the command line's reports as a user meets them in a shell: a bank's file read
# with `import`, accepted on the Import QIF screen (a short script plays the taps), then the
# register piped into awk, the totals into jq and the trend into a spreadsheet's CSV, each
# checked against the figures the summary shows; a date that does not exist is refused with
# nothing on standard output. Everything happens in a folder of its own, removed at the end.
#
#   sh reports-session.sh PROGRAM reports-session/bank.qif
# with the clock at 15 June 2004, 10:00 UTC and US-style dates, as below.
set -eu
program=$1
bank=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export QUORVEL_MONEY_HOME="$work/data" QUORVEL_MONEY_DOCUMENTS="$work/documents" \
    QUORVEL_MONEY_NOW=2004-06-15T10:00 TZ=UTC QUORVEL_MONEY_DATE_ORDER=0 QUORVEL_MONEY_DATE_SEP=/ \
    QUORVEL_MONEY_THOUSANDS_SEP=,
mkdir -p "$work/documents"

expect() { # what, got, wanted
    if [ "$2" != "$3" ]; then
        printf 'reports session: %s gave\n%s\ninstead of\n%s\n' "$1" "$2" "$3" >&2
        exit 1
    fi
}

"$program" import "$bank" >/dev/null
cat >"$work/accept.script" <<'SCRIPT'
tap-text Menu Commands
tap-text Import QIF
wait 1000
tap 87 275
expect-message Would you like to clear account register first?
tap-text No
expect-message All imported transactions has been accepted.
tap-text OK
SCRIPT
"$program" --headless --script "$work/accept.script"

# The register's amounts add up to its last running balance, which is the summary's balance.
summed=$("$program" register --account Checking --format csv | awk -F, 'NR > 1 { sum += $6; last = $7 } END { printf "%.2f %.2f\n", sum, last }')
expect "the register of Checking" "$summed" "874.50 874.50"
# CSV lines end in CR LF, as RFC 4180 has them; awk keeps the CR unless it is told.
balance=$("$program" balances --format csv | awk -F, -v RS='\r\n' '$1 == "Checking" { print $3 }')
expect "the balance of Checking" "$balance" "874.50"

# A script reads the year's spending by category from the JSON.
spending=$("$program" totals --by category --flow expense --from 2004-01-01 --format json | jq -r '.[] | "\(.name) \(.amount) \(.share)"')
expect "the spending by category" "$spending" "Rent -700.00 84.80
Food -95.50 11.57
Household -30.00 3.63
Total -825.50 100.00"

# The net worth month by month, as a spreadsheet reads it; the transfer moves nothing.
worth=$("$program" trend --of net-worth --period month --from 03/01/04 --to 2004-06-15 --format csv | tr -d '\r')
expect "the net worth by month" "$worth" "Period,Balance
2004-03-01,2000.00
2004-04-01,1954.50
2004-05-01,1254.50
2004-06-01,1174.50"

# February has no 30th: the line is not understood, and nothing reaches the pipe.
status=0
refused=$("$program" register --from 2004-02-30 --format csv 2>/dev/null) || status=$?
expect "a date that does not exist" "$status:$refused" "2:"
