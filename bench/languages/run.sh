#!/usr/bin/env bash
# Suggestion quality per language, Linewright beside Hunspell in the same run (bench_languages).
#
#   bench/languages/run.sh [--build DIR] [--scratch DIR] [--count N] [--bench PATH] [DICTIONARY...]
#
# Each DICTIONARY (default: the list below) is a Hunspell dictionary name under
# /usr/share/hunspell (Debian's hunspell-* packages). scripts/add-dictionary.sh compiles it into
# the scratch folder (default DIR/languages) together with its expanded word list, unless both
# are there already; a dictionary it cannot compile is skipped with its message. --bench runs
# another build of bench_languages (for before and after figures) on the same files.
set -uo pipefail

here=$(cd "$(dirname "$0")/../.." && pwd)
build=$here/build scratch="" count=1000 bench=""
while [ $# -gt 0 ]; do
  case "$1" in
    --build) build=$2; shift 2 ;;
    --scratch) scratch=$2; shift 2 ;;
    --count) count=$2; shift 2 ;;
    --bench) bench=$2; shift 2 ;;
    -*) sed -n '2,/^set -uo/p' "$0" | sed -e '/^set -uo/d' -e 's/^# \{0,1\}//' >&2; exit 2 ;;
    *) break ;;
  esac
done
[ -n "$scratch" ] || scratch=$build/languages
languages=("$@")
[ ${#languages[@]} -gt 0 ] ||
  languages=(en_AU de_DE nl es_ES sv_SE bg_BG da_DK ru_RU fr uk_UA pl_PL cs_CZ pt_BR it_IT)
[ -n "$bench" ] || bench=$build/bin/bench_languages
wdmc=$build/bin/wdmc
[ -x "$bench" ] && [ -x "$wdmc" ] ||
  { echo "run.sh: build bench_languages and wdmc first (cmake --build $build --target bench_languages wdmc)" >&2; exit 1; }
mkdir -p "$scratch"

# The compiler as add-dictionary.sh calls it, also writing the word list it compiles.
saving=$scratch/wdmc-saving-words
cat > "$saving" <<WRAP
#!/bin/sh
exec "$wdmc" "\$@" --save-words "\$LW_SAVE_WORDS"
WRAP
chmod +x "$saving"

for lang in "${languages[@]}"; do
  dic=/usr/share/hunspell/$lang.dic
  if [ ! -r "$dic" ]; then
    echo "$lang: skipped, no $dic (apt-get install the hunspell package of the language)"
    continue
  fi
  if [ ! -s "$scratch/$lang.wdm" ] || [ ! -s "$scratch/$lang.words" ]; then
    if ! log=$(LW_SAVE_WORDS=$scratch/$lang.words "$here/scripts/add-dictionary.sh" \
                 --folder "$scratch" --wdmc "$saving" --force "$lang" 2>&1); then
      echo "$lang: skipped, the dictionary does not compile: $(printf '%s' "$log" | tail -n 1)"
      rm -f "$scratch/$lang.words"
      continue
    fi
  fi
  "$bench" --wdm "$scratch/$lang.wdm" --words "$scratch/$lang.words" --dic "$dic" --count "$count"
done
