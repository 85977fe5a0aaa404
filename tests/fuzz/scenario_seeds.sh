#!/usr/bin/env bash
# Writes the seeds of the scene fuzz targets from the scripted peers' scenarios: for every game
# server of every tests/scenarios/*.peer, the messages it sends (its steps, then its rules' sends),
# one a line, into OUT/<game>_scene/<scenario>-<server>.  A wait of the script becomes empty lines,
# one per started second (three at most), which let that much time pass at the table.  The
# substitutions of a rule ("{0}", "{gold}") become 1.  A second seed, <scenario>-<server>-taps,
# taps the table's widgets in turn after every message.
set -euo pipefail
out=${1:?usage: scenario_seeds.sh OUT-FOLDER}
cd "$(dirname "$0")/../scenarios"
for file in *.peer; do
  awk -v out="$out" -v scenario="${file%.peer}" '
    function game(server,   prefix) {
      if (server in games) return games[server]
      prefix = scenario; sub(/-.*/, "", prefix)
      return (prefix in games) ? games[prefix] : ""
    }
    function flush(   name, i) {
      if (target != "" && count > 0) {
        system("mkdir -p \"" out "/" target "\"")
        name = out "/" target "/" scenario "-" server
        printf "" > name
        for (i = 0; i < count; ++i) print lines[i] > name
        for (i = 0; i < rules; ++i) print ruled[i] > name
        close(name)
        # The same session with a tap after every message, on the widgets in turn.
        name = name "-taps"
        printf "" > name
        for (i = 0; i < count; ++i) { print lines[i] > name; if (lines[i] != "") print "~" i > name }
        for (i = 0; i < rules; ++i) { print ruled[i] > name; print "~" (count + i) > name }
        close(name)
      }
      count = 0; rules = 0
    }
    function message(text) { gsub(/\{[^}]*\}/, "1", text); return text }
    BEGIN {
      split("dizhu ddz texas holdem jinhua jinhua showhand showhand niuniu niuniu yeyeye sangong " \
            "sangong sangong baccarat baccarat niuniu2 hundred_niuniu ffniao animal animal animal " \
            "ddche benz benz benz ssgoo fruit_machine uupan roulette shuihu shuihu fishing fishing " \
            "fish fishing", words, " ")
      for (i = 1; i in words; i += 2) games[words[i]] = words[i + 1] "_scene"
    }
    /^\[server / { flush(); server = $2; sub(/\]$/, "", server); target = game(server); next }
    /^\[/ { flush(); target = ""; next }
    target == "" { next }
    $1 == "send" { sub(/^send[ \t]+/, ""); lines[count++] = message($0); next }
    $1 == "wait" {
      seconds = int(($2 + 999) / 1000); if (seconds > 3) seconds = 3
      for (i = 0; i < seconds; ++i) lines[count++] = ""
      next
    }
    $1 == "on" {
      for (i = 2; i <= NF; ++i) if ($i == "send") break
      if (i < NF) { text = $0; gsub(/\t/, " ", text); ruled[rules++] = message(substr(text, index(text, " send ") + 6)) }
    }
    END { flush() }
  ' "$file"
done
