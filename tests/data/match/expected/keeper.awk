# awk -f keeper.awk game.rcg: per side, the play-on cycles with the ball in
# that side's half and its goalkeeper (state flag 0x8) on the field, and how
# many of them found the goalkeeper inside the triangle of the ball and the
# two posts of its own goal (posts at x = -52.5 for l, 52.5 for r, y = +-7.01)
function hex(s,  v, i) { v = 0; s = tolower(substr(s, 3)); for (i = 1; i <= length(s); i++) v = v * 16 + index("0123456789abcdef", substr(s, i, 1)) - 1; return v }
function cross(ax, ay, bx, by, px, py) { return (bx - ax) * (py - ay) - (by - ay) * (px - ax) }
function inside(px, py, ax, ay, bx, by, cx, cy,  d1, d2, d3) {
  d1 = cross(ax, ay, bx, by, px, py); d2 = cross(bx, by, cx, cy, px, py); d3 = cross(cx, cy, ax, ay, px, py)
  return !((d1 < 0 || d2 < 0 || d3 < 0) && (d1 > 0 || d2 > 0 || d3 > 0))
}
/^\(playmode / { mode = $3; next }
/^\(show / {
  if ($2 == prev || mode != "play_on)") { prev = $2; next }
  prev = $2
  bx = $4; by = $5
  n = split($0, part, /\(\(/)
  for (i = 3; i <= n; i++) {
    split(part[i], f, " "); s = f[1]
    if (int(hex(f[4]) / 8) % 2 == 0) continue
    gx = (s == "l") ? -52.5 : 52.5
    if ((s == "l" && bx < 0) || (s == "r" && bx > 0)) {
      cycles[s]++
      if (inside(f[5], f[6], bx, by, gx, -7.01, gx, 7.01)) in_tri[s]++
    }
  }
}
END { for (s in cycles) print s, cycles[s], in_tri[s] + 0, (in_tri[s] + 0) / cycles[s] }
