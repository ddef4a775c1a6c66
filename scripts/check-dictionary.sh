#!/usr/bin/env bash
# Makes a main dictionary from an installed Hunspell dictionary and checks that it answers as
# Hunspell does.
#
#   scripts/check-dictionary.sh [options] DICTIONARY
#
# DICTIONARY is a name from /usr/share/hunspell (de_DE, it_IT, ...). The script
#   1. runs scripts/add-dictionary.sh into a scratch folder, timed, with its peak memory;
#   2. compiles it again with wdmc --save-words --verify --codes: every expanded form is looked
#      up in the file, and the phonetic codes side file is measured;
#   3. draws a sample of forms (from the expansion, or from Hunspell's unmunch with --unmunch) and
#      asks `hunspell -a` about each: every form Hunspell accepts must be accepted by
#      `linewright-spell -a -d FILE`, and those it refuses are counted (forms of ours that
#      Hunspell refuses are too many in the expansion);
#   4. changes one letter of sampled forms until it has the given number that Hunspell refuses:
#      each must be refused by linewright-spell too, and none may be a form of the expansion.
# Forms holding a character other than a letter ("Sint-Martens-Latem", "ank.") are counted
# apart: Hunspell takes them whole, linewright-spell's word breaking checks their parts (the
# file itself holds every form, step 2).
# It prints one summary line, "NAME: words ... nodes ... bytes ... s ... MB ...", and leaves the
# lists behind in the work folder. Exit code 1 when a check fails.
#
# Options:
#   --work DIR       the scratch folder (default: a new one under /tmp)
#   --sample N       forms drawn (default 3000)
#   --changed N      one-letter-changed forms Hunspell refuses (default 1500)
#   --seed N         the random seed (default 1)
#   --unmunch        draw the sample from unmunch's expansion rather than wdmc's
#   --max-words N    passed on to add-dictionary.sh
# Needs hunspell, python3 and a build tree with wdmc and linewright-spell (build/bin), or WDMC
# and LINEWRIGHT_SPELL set.
set -euo pipefail

here=$(cd "$(dirname "$0")/.." && pwd)
work="" sample=3000 changed=1500 seed=1 unmunch=0 limit=() name=""
while [ $# -gt 0 ]; do
  case "$1" in
    --work) work=$2; shift 2 ;;
    --sample) sample=$2; shift 2 ;;
    --changed) changed=$2; shift 2 ;;
    --seed) seed=$2; shift 2 ;;
    --unmunch) unmunch=1; shift ;;
    --max-words) limit=(--max-words "$2"); shift 2 ;;
    -h|--help) sed -n '2,/^set -euo/p' "$0" | sed -e '/^set -euo/d' -e 's/^# \{0,1\}//'; exit 0 ;;
    -*) echo "check-dictionary: unknown option $1" >&2; exit 2 ;;
    *) name=$1; shift ;;
  esac
done
[ -n "$name" ] || { echo "usage: check-dictionary.sh [options] DICTIONARY" >&2; exit 2; }
wdmc=${WDMC:-$here/build/bin/wdmc}
spell=${LINEWRIGHT_SPELL:-$here/build/bin/linewright-spell}
dic=/usr/share/hunspell/$name.dic
aff=/usr/share/hunspell/$name.aff
[ -r "$dic" ] && [ -r "$aff" ] || { echo "check-dictionary: no $dic" >&2; exit 1; }
[ -n "$work" ] || work=$(mktemp -d "/tmp/check-dictionary-$name.XXXXXX")
mkdir -p "$work/Dictionaries"
# The checker sees only this dictionary: no configuration or custom dictionary of the user.
export XDG_CONFIG_HOME=$work/config XDG_DATA_HOME=$work/data

# 1. The dictionary as a user makes it.
/usr/bin/time -v bash "$here/scripts/add-dictionary.sh" --wdmc "$wdmc" --folder "$work/Dictionaries" \
  --force "${limit[@]}" "$name" > "$work/add.log" 2> "$work/add.time" || {
  cat "$work/add.log" "$work/add.time" >&2
  exit 1
}
wdm=$work/Dictionaries/$name.wdm
words=$(sed -n 's/.* expand to \([0-9]*\) word forms.*/\1/p' "$work/add.log")
nodes=$(sed -n 's/.*: [0-9]* words, \([0-9]*\) nodes.*/\1/p' "$work/add.log")
bytes=$(stat -c %s "$wdm")
seconds=$(sed -n 's/.*Elapsed (wall clock) time (h:mm:ss or m:ss): //p' "$work/add.time")
peak=$(sed -n 's/.*Maximum resident set size (kbytes): //p' "$work/add.time")
cpu=$(awk -F': ' '/User time|System time/ { s += $2 } END { printf "%.1f", s }' "$work/add.time")
title=$(sed -n 's/^add-dictionary: "\(.*\)" (language \([0-9]*\)).*/\1/p' "$work/add.log")
language=$(sed -n 's/^add-dictionary: ".*" (language \([0-9]*\)).*/\1/p' "$work/add.log")

# 2. Every form found, and the side file's size.
"$wdmc" --hunspell "$dic" --aff "$aff" --title "$title" --language "$language" "${limit[@]}" \
  --save-words "$work/words.txt" --verify --codes -o "$work/verify.wdm" > "$work/verify.log"
codes=$(stat -c %s "$work/verify.wdp")
found=$(sed -n 's/.*every one of the \([0-9]*\) words found/\1/p' "$work/verify.log")

# 3 and 4: the sample through both checkers.
if [ "$unmunch" -eq 1 ]; then
  encoding=$(sed -n 's/^SET[ \t]*\([^ \t\r]*\).*/\1/p' "$aff" | head -1)
  timeout 600 unmunch "$dic" "$aff" 2> /dev/null | iconv -f "${encoding:-ISO8859-1}" -t UTF-8 -c \
    > "$work/source.txt" || true
else
  cp "$work/words.txt" "$work/source.txt"
fi
status=0
python3 - "$work" "$sample" "$changed" "$seed" "$dic" "$wdm" "$spell" <<'EOF' || status=$?
import random, subprocess, sys

work, sample, changed, seed, dic, wdm, spell = sys.argv[1:]
sample, changed, seed = int(sample), int(changed), int(seed)
rng = random.Random(seed)

def run(command, text):
    return subprocess.run(command, input=text.encode(), stdout=subprocess.PIPE,
                          stderr=subprocess.DEVNULL, check=True).stdout.decode("utf-8", "replace")

def hunspell(forms):
    """Hunspell's verdict on each form: True when every word of it is accepted (-L lists the
    lines that hold a misspelling, without computing suggestions)."""
    out = run(["hunspell", "-i", "utf-8", "-L", "-d", dic[: -len(".dic")]],
              "".join(f + "\n" for f in forms))
    refused = set(out.split("\n"))
    return [f not in refused for f in forms]

def ours(forms):
    """linewright-spell's verdict through the ispell pipe, terse and without suggestions: one
    empty line ends the answers of each input line."""
    out = run([spell, "-a", "--suggestions=0", "-d", wdm],
              "!\n" + "".join("^" + f + "\n" for f in forms))
    verdicts, ok = [], True
    for line in out.split("\n")[1:]:  # after the version line
        if line == "":
            verdicts.append(ok)
            ok = True
        elif line[0] in "&#?":
            ok = False
    return verdicts[: len(forms)]

source = [w for w in open(work + "/source.txt", encoding="utf-8", errors="replace").read().split("\n")
          if w and not w.startswith("#") and " " not in w and "/" not in w]
forms = rng.sample(source, min(sample, len(source)))
expanded = set(open(work + "/words.txt", encoding="utf-8").read().split("\n"))
theirs = hunspell(forms)
mine = ours(forms)
accepted = [f for f, t in zip(forms, theirs) if t]
missed = [f for f, t, m in zip(forms, theirs, mine) if t and not m]
refused = [f for f, t in zip(forms, theirs) if not t]
ourRefused = [f for f in refused if f in expanded]
open(work + "/accepted-missed.txt", "w").write("".join(f + "\n" for f in missed))
open(work + "/hunspell-refused.txt", "w").write("".join(f + "\n" for f in refused))

def split(forms):
    """Forms of letters only, and the others (split by the word breaker)."""
    letters = [f for f in forms if f.isalpha()]
    return letters, len(forms) - len(letters)

# One letter changed, for a letter of the same case from the sample's alphabet.
letters = sorted({c for f in accepted for c in f if c.isalpha()})
mutants, seen = [], set(accepted)
while len(mutants) < 4 * changed and accepted:
    f = rng.choice(accepted)
    places = [i for i, c in enumerate(f) if c.isalpha()]
    if not places:
        continue
    i = rng.choice(places)
    pool = [c for c in letters if c != f[i] and c.isupper() == f[i].isupper()]
    if not pool:
        continue
    m = f[:i] + rng.choice(pool) + f[i + 1:]
    if m not in seen:
        seen.add(m)
        mutants.append(m)
refusedMutants = [m for m, t in zip(mutants, hunspell(mutants)) if not t][:changed]
wrongly = [m for m, v in zip(refusedMutants, ours(refusedMutants)) if v]
open(work + "/changed-accepted.txt", "w").write("".join(m + "\n" for m in wrongly))
inList = sum(1 for m in refusedMutants if m in expanded)
missedLetters, missedOther = split(missed)
ourRefusedLetters, ourRefusedOther = split(ourRefused)
wronglyLetters, wronglyOther = split(wrongly)
print(f"sample {len(forms)}: Hunspell accepts {len(accepted)}, linewright-spell refuses "
      f"{len(missedLetters)} of them (and {missedOther} with other characters than letters); "
      f"Hunspell refuses {len(refused)} ({len(ourRefusedLetters)} of them in the expansion, and "
      f"{ourRefusedOther} with other characters); "
      f"changed {len(refusedMutants)} that Hunspell refuses, linewright-spell accepts "
      f"{len(wronglyLetters)} (and {wronglyOther} with other characters), {inList} of them in "
      f"the expansion")
sys.exit(1 if missedLetters or wronglyLetters or ourRefusedLetters or inList else 0)
EOF
printf '%s: words %s, nodes %s, bytes %s, time %s (CPU %s s), peak %d MB, found %s, codes file %s bytes\n' \
  "$name" "$words" "$nodes" "$bytes" "$seconds" "$cpu" $((peak / 1024)) "$found" "$codes"
echo "check-dictionary: lists in $work"
exit $status
