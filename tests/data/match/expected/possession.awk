# awk -f possession.awk touches.txt game.rcg: play-on cycles after each side's last touch
FNR == NR { s = substr($2, 1, 1); if ($4 in who && who[$4] != s) who[$4] = "-"; else who[$4] = s; next }
/^\(playmode / { mode = $3; next }
/^\(show / { if (FNR in who) owner = who[FNR]; if ($2 != prev && mode == "play_on)" && owner != "-" && owner != "") n[owner]++; prev = $2 }
END { print "l", n["l"], "r", n["r"], "share_l", n["l"] / (n["l"] + n["r"]) }
