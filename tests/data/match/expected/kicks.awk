# awk -f kicks.awk touches.txt game.rcg
# For every kick: the next touch in a later show line, unless play stopped
# first (the first show line after a playmode other than play_on; a touch in
# that very line still counts). Prints per side: passes tried/completed,
# shots and shots on target (decay 0.94, goal width 14.02 from the log).
FNR == NR { tl[NR] = $4; tid[NR] = $2; tkind[NR] = $3; nt = NR; next }
/^\(playmode / { m = $3; sub(/\)/, "", m); if (m != "play_on") { pend = 1; pendm = m }; next }
/^\(show / { split($0, a, " "); bx[FNR] = a[4]; by[FNR] = a[5]; bvx[FNR] = a[6]; sub(/\)/, "", a[7]); bvy[FNR] = a[7]
  if (pend) { ns++; st_l[ns] = FNR; st_m[ns] = pendm; pend = 0 } }
END {
  for (k = 1; k <= nt; k++) {
    if (tkind[k] != "kick") continue
    side = substr(tid[k], 1, 1); L = tl[k]
    ux = bvx[L] / 0.94; uy = bvy[L] / 0.94; ox = bx[L] - ux; oy = by[L] - uy
    gx = (side == "l") ? 52.5 : -52.5; shot = 0; ontarget = 0
    if (ux != 0) { t = (gx - ox) / ux; if (t >= 0 && t <= 1 / 0.06) { y = oy + t * uy; if (y < 0) y = -y; shot = (y <= 9.16); ontarget = (y < 7.01) } }
    shots[side] += shot; on[side] += ontarget
    stop = 1e9; stopm = ""
    for (p = 1; p <= ns; p++) if (st_l[p] > L) { stop = st_l[p]; stopm = st_m[p]; break }
    j = k + 1; while (j <= nt && tl[j] == L) j++
    if (j <= nt && tl[j] <= stop) {
      self = 0; opp = 0
      for (q = j; q <= nt && tl[q] == tl[j]; q++) { if (tid[q] == tid[k]) self = 1; if (substr(tid[q], 1, 1) != side) opp = 1 }
      end = self ? "self" : (opp ? "opponent" : "mate")
    } else if (stop < 1e9) end = (stopm ~ /^kick_off_/ || stopm == "time_over") ? "period" : "dead"
    else end = "period"
    if (!shot && (end == "mate" || end == "opponent" || end == "dead")) tried[side]++
    if (!shot && end == "mate") done[side]++
    print L, tid[k], end, (shot ? "shot" : ""), (ontarget ? "on-target" : "") > "kicks.txt"
  }
  for (s = 1; s <= 2; s++) { sd = (s == 1) ? "l" : "r"; print sd, "passes_tried", tried[sd] + 0, "passes_completed", done[sd] + 0, "shots", shots[sd] + 0, "on_target", on[sd] + 0 }
}
