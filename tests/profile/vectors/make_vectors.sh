#!/usr/bin/env bash
# Made the fixed vectors in crypto.json once, with the openssl command-line tool (independent of the
# game's code): AES-256-CBC, PKCS#7, zero IV, key = the 32 ASCII bytes, standard Base64 on one line.
# Kept so the vectors can be checked or extended; the tests only read crypto.json.
set -euo pipefail
key=quellbrand-profile-key-2026-v001
keyhex=$(printf %s "$key" | od -An -tx1 | tr -d ' \n')
enc() { printf %s "$1" | openssl enc -aes-256-cbc -K "$keyhex" -iv 00000000000000000000000000000000 | base64 -w0; }
def='{"Diamond":50,"NewItemGot":false,"ItemModePlay":false,"PlayDay":0,"IsSecondWeekOver":false,"CheckDailyRewardTime":"","UsedBadgeCount":0,"UsedStarCount":0,"AcquiredBadgeCount":0,"AcquiredStarCount":0,"CurrentBallID":"Character_001","_diamond":50,"ItemCount":{"ItemA":0,"ItemB":0,"ItemC":0,"ItemD":0},"BallList":["Character_001"],"SelectedItem":["ItemA","ItemB","ItemC","ItemD"],"SpecialItemList":[],"SelectedSpecialItemList":[],"CheckFacebookReward":false}'
score='{"NormalModeBestScore":1,"ItemModeBestScore":0,"NormalModeBestTurn":1,"ItemModeBestTurn":0,"CurrentTurn":0,"CurrentScore":0,"_itemModeBestScore":0,"_itemModeBestTurn":0,"currentTurn":0,"currentScore":0}'
boss='{"DataList":[]}'
boss2='{"DataList":[{"BossNewID":1001,"ClearTime":42,"ClearShotCount":2,"Score":9000000000}]}'
cloud="$def#$score#$boss"
python3 - "$key" "$def" "$(enc "$def")" "$score" "$(enc "$score")" "$boss" "$(enc "$boss")" \
  "$boss2" "$(enc "$boss2")" "$cloud" "$(enc "$cloud")" <<'PY'
import json, sys
a = sys.argv[1:]
out = {
  "about": "Made with the openssl command-line tool (make_vectors.sh), not with the game's code.",
  "key": a[0],
  "newPlayerFiles": {"Dragon_data_e": {"plain": a[1], "base64": a[2]},
                     "Dragon_data_score_e": {"plain": a[3], "base64": a[4]},
                     "Dragon_data_boss_e": {"plain": a[5], "base64": a[6]}},
  "bossRecord": {"plain": a[7], "base64": a[8]},
  "newPlayerCloud": {"plain": a[9], "base64": a[10]},
}
json.dump(out, open("crypto.json", "w"), indent=1, ensure_ascii=False)
PY
