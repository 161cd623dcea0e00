# awk -f players.awk game.rcg: per player cycles present (distinct show
# times with a non-zero state), distance (steps between consecutive show
# lines, leaving out steps with a move and steps over 3 m), lowest stamina
# and the last command counts
function hex(s,  v, i) { v = 0; s = tolower(substr(s, 3)); for (i = 1; i <= length(s); i++) v = v * 16 + index("0123456789abcdef", substr(s, i, 1)) - 1; return v }
/^\(show / {
  n = split($0, part, /\(\(/)
  for (i = 3; i <= n; i++) {
    split(part[i], f, " "); id = f[1] substr(f[2], 1, length(f[2]) - 1)
    st = hex(f[4]); x = f[5]; y = f[6]
    s = part[i]; sub(/.*\(s /, "", s); split(s, sta, " ")
    c = part[i]; sub(/.*\(c /, "", c); sub(/\).*/, "", c)
    split(c, cnt, " ")
    if (st == 0) { delete px[id]; continue }
    ids[id] = 1
    if (lastt[id] != $2) { cyc[id]++; lastt[id] = $2 }
    if (!(id in mins) || sta[1] + 0 < mins[id]) mins[id] = sta[1] + 0
    if (id in px) { d = sqrt((x - px[id]) ^ 2 + (y - py[id]) ^ 2); if (cnt[5] == pmove[id] && d <= 3) dist[id] += d }
    px[id] = x; py[id] = y; pmove[id] = cnt[5]; counts[id] = c
  }
}
END { for (id in ids) printf "%s %d %.1f %d %s\n", id, cyc[id], dist[id], mins[id], counts[id] }
