# Checks slalom-sim output (second file) against a list of expectations
# (first file), one a line:
#   TICK FIELD VALUE    FIELD of the TICK-th race row is VALUE
#   FROM.. FIELD VALUE  ... of every race row from FROM to the last
#   rows N              there are exactly N race rows
#   last TEXT           the last line is TEXT
# A value agrees to the digits it is written with: 1.400000 means within
# half a millionth, -106 within a half, and integer fields exactly.
FNR == NR {
  if ($0 ~ /^[ \t]*(#|$)/) next
  n++; kind[n] = $1; field[n] = $2; value[n] = $3; text[n] = $0
  if ($1 == "last") value[n] = substr($0, index($0, "last ") + 5)
  next
}
FNR == 1 { columns = split($0, names, ","); for (i = 1; i <= columns; i++) col[names[i]] = i; next }
/^#/ { lastLine = $0; next }
{ rows[++count] = $0; lastLine = $0 }

function tolerance(v,   dot) {
  dot = index(v, ".")
  return dot == 0 ? 0.5 : 0.5 * 10 ^ -(length(v) - dot)
}
function fail(message) { print "FAIL: " message; failed++ }
function check(r, f, v, line,   got, diff) {
  if (!(f in col)) return fail("no column '" f "' (" line ")")
  if (r > count) return fail("no race row " r " (" line ")")
  split(rows[r], a, ",")
  got = a[col[f]]
  diff = got - v
  if (diff < 0) diff = -diff
  if (got !~ /^-?[0-9]/ || diff > tolerance(v) * (1 + 1e-9))
    fail("tick " r " " f " is " got ", want " v)
}
END {
  for (i = 1; i <= n; i++) {
    if (kind[i] == "rows") {
      if (count != field[i] + 0) fail(count " race rows, want " field[i])
    } else if (kind[i] == "last") {
      if (lastLine != value[i]) fail("last line is '" lastLine "', want '" value[i] "'")
    } else if (kind[i] ~ /^[0-9]+\.\.$/) {
      from = kind[i] + 0
      if (from > count) fail("no race row " from " (" text[i] ")")
      before = failed
      for (r = from; r <= count && failed == before; r++) check(r, field[i], value[i], text[i])
    } else if (kind[i] ~ /^[0-9]+$/) {
      check(kind[i] + 0, field[i], value[i], text[i])
    } else {
      fail("cannot read expectation '" text[i] "'")
    }
  }
  if (n == 0) fail("no expectations")
  if (failed) exit 1
}
