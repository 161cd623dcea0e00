# awk -f touches.awk game.rcg > touches.txt
# prints "time side+unum kind line" for every kick (kick count up), tackle that
# reached the ball (tackle count up, flag 0x1000 without 0x2000) and catch
# (catch count up, flag 0x10 without 0x20), comparing each show line with
# the one before
function hex(s,  v, i) { v = 0; s = tolower(substr(s, 3)); for (i = 1; i <= length(s); i++) v = v * 16 + index("0123456789abcdef", substr(s, i, 1)) - 1; return v }
function bit(v, b) { return int(v / b) % 2 }
/^\(show / {
  n = split($0, part, /\(\(/)
  t = $2
  for (i = 3; i <= n; i++) {
    split(part[i], f, " "); id = f[1] substr(f[2], 1, length(f[2]) - 1)
    st = hex(f[4])
    c = part[i]; sub(/.*\(c /, "", c); split(c, cnt, " ")
    if ((id in kick) && st != 0) {
      if (cnt[1] > kick[id]) print t, id, "kick", NR
      if (cnt[9] > tackle[id] && bit(st, 4096) && !bit(st, 8192)) print t, id, "tackle", NR
      if (cnt[4] > catch[id] && bit(st, 16) && !bit(st, 32)) print t, id, "catch", NR
    }
    if (st != 0) { kick[id] = cnt[1]; tackle[id] = cnt[9]; catch[id] = cnt[4] } else delete kick[id]
  }
}
