#!/bin/sh
# module_symbols.sh MODULE [octave]: checks the symbols of a built module.
#
# Every module exports mexFunction and nothing else. An Octave module
# (second argument "octave") also takes every array call from Octave's own
# interface (the 64-bit one: mxGetIr, mxGetJc, mxCreateDoubleMatrix, no
# 32-bit entry points) and no memory from Octave to copy W into, and its
# errors and warning go through the adapter's own two functions, defined
# inside it, never through Octave's mexErrMsgIdAndTxt or mexWarnMsgIdAndTxt,
# which would put "quillomar: " in front of the text. The batch module
# (quillomar_batch.*) also takes the calls that read its cells, option names
# and logical options and print its progress from Octave, and starts threads
# of its own (std::thread's start, or pthread_create where the standard
# library is linked in). The grid module (quillomar_grid.*) also takes from
# Octave the calls that read its cost's dimensions and option texts and
# make its sparse output, with arrays of its own size (mxMalloc, mxSetIr, ...).
# The grid front (quillomar_grid_front.*) takes those that read its cost's
# dimensions and option texts, and makes its outputs in cost's shape
# (mxCreateNumericArray). The modules share the gateway's sources, so each
# also takes the call that makes quillomar's D and S uninitialised
# (mxCreateUninitNumericMatrix, host/create_column.h).
module=$1
host=${2:-}
batch=no
grid=no
grid_front=no
case "$(basename "$module")" in
  quillomar_batch.*) batch=yes ;;
  quillomar_grid.*) grid=yes ;;
  quillomar_grid_front.*) grid_front=yes ;;
esac
status=0
fail() {
  echo "$module: $*" >&2
  status=1
}

exports=$(nm -D --defined-only "$module" | awk 'NF == 3 { print $3 }' | sort | tr '\n' ' ')
[ "$exports" = "mexFunction " ] || fail "exports '$exports' instead of mexFunction alone"
if [ "$host" != octave ]; then
  [ $status -eq 0 ] && echo "$module: exports mexFunction alone"
  exit $status
fi

undefined=$(nm -D --undefined-only "$module" | awk '{ print $NF }')
local_symbols=$(nm "$module" | awk '$2 == "t" { print $3 }')
for name in quillomar_octave_error quillomar_octave_warning; do
  echo "$local_symbols" | grep -qx "$name" || fail "does not define $name inside itself"
done
for name in mexErrMsgTxt mexWarnMsgTxt mexErrMsgIdAndTxt mexWarnMsgIdAndTxt; do
  echo "$undefined" | grep -qx "$name" && fail "takes $name from Octave"
done
array_calls="mxGetPr mxGetIr mxGetJc mxCreateDoubleMatrix mxCreateUninitNumericMatrix mxGetM mxGetN
             mxGetNumberOfElements mxIsDouble mxIsSparse mxIsComplex"
[ $batch = yes ] && array_calls="$array_calls mxIsCell mxGetCell mxIsChar mxGetString mxIsLogical
                                 mxGetScalar mexPrintf"
[ $grid = yes ] && array_calls="$array_calls mxGetNumberOfDimensions mxGetDimensions mxIsChar
                                mxGetString mxCreateSparse mxMalloc mxFree mxSetPr mxSetIr
                                mxSetNzmax mxDestroyArray"
[ $grid_front = yes ] && array_calls="$array_calls mxGetNumberOfDimensions mxGetDimensions mxIsChar
                                      mxGetString mxCreateNumericArray"
for name in $array_calls; do
  echo "$undefined" | grep -qx "$name" || fail "does not take $name from Octave"
done
if [ $batch = yes ]; then
  echo "$undefined" | grep -Eq '^(pthread_create|_ZNSt6thread15_M_start_thread)' ||
    fail "starts no thread (neither std::thread's start nor pthread_create)"
fi
# W is read in place: the module takes no memory from Octave to copy it into.
# (mxMalloc serves the arrays of quillomar_grid's output alone, which every
# module holds the code of: the modules share the gateway's sources.)
for name in mxCalloc mxRealloc; do
  echo "$undefined" | grep -qx "$name" && fail "takes $name from Octave"
done
echo "$undefined" | grep -q '_700$' && fail "takes a 32-bit entry point: $(echo "$undefined" | grep '_700$')"
[ $status -eq 0 ] && echo "$module: exports mexFunction alone; array calls from Octave, messages through the adapter"
exit $status
