#!/bin/sh
# tests/docs_tree.sh ROOT: the README and doc/ stay true to the tree.
#
#  - The Layout of doc/design.md (its "## Layout" section) names every
#    top-level folder of the tree, each at the start of a line as "name/",
#    and every folder that module_folders.txt lists; and every file it
#    names is a file of the tree.
#  - The README's table of functions has a row for every loadable module
#    (a folder that holds a mex_function.cpp), and every function of the
#    table has its help file m/<name>.m.
#  - Every path that README.md and doc/*.md name (folder/file.ext) is a
#    file of the tree.
#  - Every relative link of README.md and doc/*.md leads to a file that
#    exists and, when it names a heading (#anchor) of a Markdown page, to a
#    heading of that page.
#
# Prints each fault it finds and exits 1 if there is one, 0 otherwise.
set -u
root=${1:?usage: tests/docs_tree.sh ROOT}
cd "$root" || exit 2
faults=0
fault() {
  echo "docs_tree: $*"
  faults=$((faults + 1))
}

[ -f doc/design.md ] || { echo "docs_tree: doc/design.md is missing"; exit 1; }
[ -f README.md ] || { echo "docs_tree: README.md is missing"; exit 1; }

layout=$(awk '/^## Layout$/ { inside = 1; next } /^## / { inside = 0 } inside' doc/design.md)
[ -n "$layout" ] || fault "doc/design.md has no \"## Layout\" section"

# The top-level folders: those git tracks files in when the tree is a
# clone, else those on disk but for build folders and hidden ones.
if git rev-parse --show-toplevel >/dev/null 2>&1 &&
   [ "$(cd "$(git rev-parse --show-toplevel)" && pwd -P)" = "$(pwd -P)" ]; then
  every_file=$(git ls-files --cached --others --exclude-standard)
  folders=$(git ls-files | sed -n 's,^\([^/]*\)/.*,\1,p' | sort -u)
else
  folders=$(for d in */; do d=${d%/}; case $d in build|build-*|dist) ;; *) echo "$d" ;; esac; done)
  every_file=$(for d in $folders; do find "$d" -type f; done; ls)
fi
[ -n "$folders" ] || fault "found no folder in $root"
for folder in $folders; do
  printf '%s\n' "$layout" | grep -q "^$folder/" ||
    fault "the Layout of doc/design.md does not name the folder $folder/"
done

# Every file the Layout names (heap.h, front_dispatch.cpp, ...; a pattern
# such as *_check.h is no file) is a file of the tree, wherever it lies.
files=$(printf '%s\n' "$layout" | tr ' \t,;:()[]`/' '\n' | sed 's/\.$//' |
        grep -E '^[A-Za-z0-9][A-Za-z0-9_]*\.(h|cpp|m|sh|txt|json|map|md)$' | sort -u)
for file in $files; do
  printf '%s\n' "$every_file" | grep -q -e "/$file\$" -e "^$file\$" ||
    fault "the Layout of doc/design.md names $file, which is no file of the tree"
done

# The shared folders of module_folders.txt, nested ones by their last name.
shared=$(sed -e 's/^[[:space:]]*//' -e 's/[[:space:]]*$//' module_folders.txt | grep -v -e '^#' -e '^$')
[ -n "$shared" ] || fault "module_folders.txt lists no folder"
for folder in $shared; do
  name=${folder##*/}
  printf '%s\n' "$layout" | grep -q -e "^$folder/" -e "[ (]$name/" ||
    fault "the Layout of doc/design.md does not name $folder/, which module_folders.txt lists"
done

# The table of functions: the README's rows whose first cell is `name`.
functions=$(awk '/^## The functions$/ { inside = 1; next } /^## / { inside = 0 } inside' README.md |
            sed -n 's/^| `\([A-Za-z0-9_]*\)` |.*/\1/p')
[ -n "$functions" ] || fault "README.md has no table of functions under \"## The functions\""
for name in $functions; do
  [ -f "m/$name.m" ] || fault "README.md lists $name, which has no help file m/$name.m"
done
modules=$(find . -name mex_function.cpp -not -path './tests/*' -not -path './build*' |
          sed 's,/mex_function.cpp$,,; s,.*/,,' | sort -u)
[ -n "$modules" ] || fault "found no loadable module (no mex_function.cpp)"
for name in $modules; do
  printf '%s\n' "$functions" | grep -qx "$name" ||
    fault "the module $name has no row in README.md's table of functions"
done

# Every path the pages name in passing (propagation/front_dispatch.cpp,
# tests/octave/test_path.m, ...), from the tree's root or from doc/, is a
# file of the tree; a pattern (doc/*.md) is none.
for page in README.md doc/*.md; do
  paths=$(grep -ohE '(^|[^A-Za-z0-9_./-])[a-z_]+(/[A-Za-z0-9_.-]+)+\.(h|cpp|m|sh|py|cmake|txt|json|md|png)([^A-Za-z0-9_]|$)' "$page" |
          sed -E 's/^[^a-z_]//; s/[^A-Za-z0-9]$//' | sort -u)
  for path in $paths; do
    [ -e "$path" ] || [ -e "doc/$path" ] ||
      fault "$page names $path, which is no file of the tree"
  done
done

# Every relative link: [text](target) outside code, target a file and an
# optional #anchor. A heading's anchor is its text in lower case, spaces
# made hyphens, every other character but letters, digits, _ and - dropped.
anchors() {
  sed -n 's/^#\{1,6\} \(.*\)/\1/p' "$1" | tr 'A-Z' 'a-z' |
    sed -e 's/[^a-z0-9 _-]//g' -e 's/ /-/g'
}
for page in README.md doc/*.md; do
  base=$(dirname "$page")
  links=$(awk '/^```/ { code = !code; next } !code' "$page" |
          grep -o '\](\([^)]*\))' | sed 's/^](\(.*\))$/\1/' |
          grep -v -e '^[a-z]*://' -e '^mailto:')
  for link in $links; do
    file=${link%%#*}
    anchor=
    case $link in *'#'*) anchor=${link#*#} ;; esac
    if [ -z "$file" ]; then
      target=$page
    else
      target=$base/$file
    fi
    if [ ! -e "$target" ]; then
      fault "$page links to $link, and $target does not exist"
      continue
    fi
    if [ -n "$anchor" ]; then
      case $target in
        *.md) anchors "$target" | grep -qx -- "$anchor" ||
                fault "$page links to $link, and $target has no heading #$anchor" ;;
      esac
    fi
  done
done

if [ "$faults" -gt 0 ]; then
  echo "docs_tree: $faults fault(s)"
  exit 1
fi
echo "docs_tree: the Layout names every folder, every function has its help, every link leads somewhere"
