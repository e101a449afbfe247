#!/bin/bash
# corvid's command line on CSV files of the shapes real data come in, made
# here small: a wide table with a text column, a long table of five series,
# a daily series of years, a monthly series of 800 rows and a table of 50
# categories, each one command to a finished chart; and a plot file piped
# from corvid into penplot.
# Usage: command_line_csv_test.sh <path-to-corvid>
. "$(dirname "$0")/lib/tmux_session.sh" "$@"
cd "$WORK" || exit 1
penplot=$(dirname "$BIN")/../penplot/penplot

# chart NAME ARGS...: corvid --csv ... --plot -o NAME.PLT; its status and
# standard error in $status and NAME.err.
chart() {
  local name=$1
  shift
  "$BIN" "$@" --plot -o "$name.PLT" </dev/null >/dev/null 2>"$name.err"
  status=$?
  [ "$status" = 0 ] || fail "$name: status $status: $(head -1 "$name.err")"
}
# texts NAME: the texts of the plot file, one a line.
texts() { sed -n 's/^PS [^"]*"\(.*\)"\r$/\1/p' "$1.PLT"; }
has_text() { texts "$1" | grep -qxF "$2" || fail "$1: no text \"$2\" in the chart"; }
said() { grep -qF "$2" "$1.err" || fail "$1: did not say \"$2\": $(cat "$1.err")"; }
said_nothing() { [ ! -s "$1.err" ] || fail "$1: said: $(cat "$1.err")"; }

# days FROM COUNT: COUNT dates from the year FROM on, one a line.
days() {
  awk -v from="$1" -v count="$2" 'BEGIN { split("31 28 31 30 31 30 31 31 30 31 30 31", len, " "); y = from; m = 1; d = 1
    for (i = 0; i < count; i++) {
      printf "%d-%02d-%02d\n", y, m, d
      leap = (y % 4 == 0 && y % 100 != 0) || y % 400 == 0
      if (++d > len[m] + (m == 2 && leap)) { d = 1; if (++m > 12) { m = 1; y++ } }
    } }'
}

# A wide table with a text column, daily for two years.
{ echo "date,precipitation,temp_max,temp_min,wind,weather"
  days 2012 730 | awk '{ n = NR; printf "%s,%.1f,%.1f,%.1f,%.1f,%s\n", $0, n % 7, 15 + n % 10, 5 + n % 9, n % 4, n % 3 ? "rain" : "sun" }'
} >weather.csv
chart weather --csv weather.csv --title "Temperatures" --x-title Year --y-title "Degrees C" --y-min 0 --y-digits 0
said weather "column 6 (weather) holds no numbers; left out (--y chooses the columns)"
grep -qF "mean" weather.err && fail "weather: averaged unasked: $(cat weather.err)"
# Every row drawn: 730 days a set, four sets, each point a line to it.
[ "$(grep -c '^PA' weather.PLT)" -gt $((4 * 730)) ] || fail "weather: not every row drawn"
for t in Temperatures Year "Degrees C" precipitation temp_max temp_min wind 2012 2013 2014 0 24; do has_text weather "$t"; done
# A save file holds the screens' 100 points a set: the first, with a warning.
"$BIN" --csv weather.csv --y temp_max -o weather.SAV 2>weather_sav.err || fail "weather.SAV: $(cat weather_sav.err)"
said weather_sav "warning: a save file holds 100 points a set: only the first 100 of 730 are written (--bin summarises the rest into them)"
chart weather_y --csv weather.csv --y temp_max,temp_min --every 8
said_nothing weather_y
texts weather_y | grep -qxF wind && fail "weather_y: a set not asked for"

# A long table: five series, one row a month and series.
awk 'BEGIN { print "symbol,date,price"; split("MSFT AMZN IBM GOOG AAPL", s, " ")
  split("Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec", m, " ")
  for (k = 1; k <= 5; k++) for (i = 0; i < 36; i++) printf "%s,%s 1 %d,%.2f\n", s[k], m[i % 12 + 1], 2000 + int(i / 12), k * 20 + i }' >stocks.csv
chart stocks --csv stocks.csv --series symbol --x date --y price --y-min 0 --y-digits 0 --title "Prices"
said_nothing stocks
for t in MSFT AMZN IBM GOOG AAPL Prices 2000 2001 2002 2003 0; do has_text stocks "$t"; done

# A daily series of three years with gaps, automatically in years.
{ echo "DATE,VALUE"; days 2016 1096 | awk '{ printf "%s,%s\n", $0, NR % 50 ? 40 + NR % 17 : "" }'; } >daily.csv
chart daily --csv daily.csv --draw A=lines --y-digits 0
said_nothing daily
# Asked for, the months' means, said in the picture.
chart daily_months --csv daily.csv --bin month --draw A=lines --y-digits 0
said_nothing daily_months
has_text daily_months "monthly means of 1,075 daily rows"
# As bars, the months are the categories, labelled as months.
chart daily_bars --csv daily.csv --bin month --type bar
said_nothing daily_bars
has_text daily_bars "monthly means of 1,075 daily rows"
for t in "Jan 2016" "Dec 2018"; do has_text daily_bars "$t"; done
texts daily_bars | grep -q '^20[0-9][0-9]-' && fail "daily_bars: a label as the file writes its dates"
shown=$(texts daily_bars | grep -cx '[A-Z][a-z][a-z] 20[0-9][0-9]')
[ "$shown" -gt 1 ] && [ "$shown" -lt 36 ] || fail "daily_bars: $shown of 36 month labels, not thinned to every Nth"
for t in 2016 2017 2018 2019 VALUE; do has_text daily "$t"; done
texts daily | grep -qx '2016\.[0-9]*' && fail "daily: labels of years with decimals"

# A monthly series of 800 rows.
awk 'BEGIN { print "month,average"; for (i = 0; i < 800; i++) printf "%d-%02d,%.2f\n", 1958 + int((i + 2) / 12), (i + 2) % 12 + 1, 315 + i * 0.1 }' >co2.csv
chart co2 --csv co2.csv --bin max --y-digits 0 --x-title Year
said_nothing co2
has_text co2 "maxima of 8 rows each, of 800 monthly rows"
for t in 1950 1970 1990 2010 2030 Year average; do has_text co2 "$t"; done

# A table of 50 categories: short labels fit, long ones are said to crowd.
awk 'BEGIN { print "code,rate"; for (i = 0; i < 50; i++) printf "%c%c,%.1f\n", 65 + int(i / 26), 65 + i % 26, 2 + i % 5 }' >codes.csv
chart codes --csv codes.csv --y-min 0 --y-digits 0 --x-length 12
said_nothing codes
[ "$(texts codes | grep -cx '[A-Z][A-Z]')" = 50 ] || fail "codes: not 50 category labels"
"$BIN" --csv codes.csv --bin month --plot -o codes_months.PLT 2>codes_months.err && fail "codes_months: a period of labels"
said codes_months "bin month groups dates, and the X column holds no dates"
awk 'BEGIN { print "state,rate"; for (i = 0; i < 50; i++) printf "State number %02d,%.1f\n", i, 2 + i % 5 }' >states.csv
# Long ones are thinned to every Nth; unthinned, they are said to crowd.
chart states --csv states.csv --type bar
said_nothing states
shown=$(texts states | grep -c '^State number')
[ "$shown" -gt 1 ] && [ "$shown" -lt 50 ] || fail "states: $shown of 50 long labels, not every Nth"
texts states | grep -qx 'State number 00' || fail "states: the first label thinned away"
chart states_all --csv states.csv --type bar --no-thinning
said states_all "warning: the labels print over each other; a longer --x-length, or fewer points with --every or --bin, gives them room"
chart states_line --csv states.csv --type line --every 5 --x-length 16
said_nothing states_line

# One command to a picture, and a plot file piped into penplot.
"$BIN" --csv stocks.csv --series symbol --x date --y price --title "Prices" --export -o stocks.png 2>err ||
  fail "--export: $(head -1 err)"
[ "$(od -An -tx1 -N4 stocks.png | tr -d ' ')" = 89504e47 ] || fail "stocks.png is no PNG"
if [ -x "$penplot" ]; then
  "$BIN" --csv stocks.csv --series symbol --x date --y price --plot -o - 2>err | "$penplot" - -o piped.svg 2>err2 ||
    fail "corvid -o - | penplot -: $(head -1 err2)"
  "$BIN" --csv stocks.csv --series symbol --x date --y price --plot -o file.PLT 2>/dev/null
  "$penplot" file.PLT -o file.svg
  cmp -s <(sed 's/surface[0-9]*/s/' piped.svg) <(sed 's/surface[0-9]*/s/' file.svg) ||
    fail "the piped plot file draws another picture than the plot file"
else
  fail "no penplot beside corvid at $penplot"
fi

# Every option that --help lists, the manual page describes.
manual=$(dirname "$0")/../../corvid/corvid.1
while read -r option; do
  grep -qF -- "${option//-/\\-}" "$manual" || fail "corvid.1 does not describe $option"
done < <("$BIN" --help | grep -o -- '--[a-z][a-z-]*' | sort -u)
finish
