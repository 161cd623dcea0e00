# awk -f body.awk game.rcl game.rcg: per player, cycles of the text log with
# two or more body commands, and play-on cycles of the game log (distinct
# show times under play_on) without a body command at "T,0" in the text log
FNR == NR {
  if ($2 != "Recv" || $3 !~ /_[0-9]+:$/) next
  name = $3; sub(/:$/, "", name); msg = $0; sub(/^[^:]*: /, "", msg)
  k = gsub(/\((kick|dash|turn|catch|move|tackle)[ )]/, "", msg)
  if (k == 0) next
  body[name SUBSEP $1] += k; names[name] = 1
  split($1, ts, ","); if (ts[2] == 0) on0[name SUBSEP ts[1]] = 1
  next
}
/^\(playmode / { mode = $3; next }
/^\(show / && $2 != prev { prev = $2; if (mode == "play_on)") for (nm in names) if (!((nm SUBSEP $2) in on0)) none[nm]++ }
END {
  for (key in body) if (body[key] >= 2) { split(key, p, SUBSEP); dbl[p[1]]++ }
  for (nm in names) print nm, "double", dbl[nm] + 0, "playon_without_body", none[nm] + 0
}
