#!/usr/bin/env bash
# Stands in for the match report program in the match runner's tests: notes
# its arguments, one run a line, in FAKE_DIR/report-args.
echo "$*" >> "$FAKE_DIR/report-args"
