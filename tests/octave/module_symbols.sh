#!/bin/sh
# Checks the symbols of the Octave module given as $1: it exports mexFunction
# and nothing else; the host calls that the adapter defines (mxGetPr,
# mxGetIr_700, mxGetJc_700, mxCreateDoubleMatrix_700, mexErrMsgTxt,
# mexWarnMsgTxt) are defined inside it, hidden, and not taken from Octave;
# the ones Octave serves as they are (mxGetM, mxGetN, mxGetNumberOfElements,
# mxIsDouble, mxIsSparse, mxIsComplex) are left for Octave to resolve.
module=$1
status=0
fail() {
  echo "$module: $*" >&2
  status=1
}

exports=$(nm -D --defined-only "$module" | awk 'NF == 3 { print $3 }' | sort | tr '\n' ' ')
[ "$exports" = "mexFunction " ] || fail "exports '$exports' instead of mexFunction alone"

undefined=$(nm -D --undefined-only "$module" | awk '{ print $NF }')
local_symbols=$(nm "$module" | awk '$2 == "t" { print $3 }')
for name in mxGetPr mxGetIr_700 mxGetJc_700 mxCreateDoubleMatrix_700 mexErrMsgTxt mexWarnMsgTxt; do
  echo "$undefined" | grep -qx "$name" && fail "takes $name from the host"
  echo "$local_symbols" | grep -qx "$name" || fail "does not define $name inside itself"
done
for name in mxGetM mxGetN mxGetNumberOfElements mxIsDouble mxIsSparse mxIsComplex; do
  echo "$undefined" | grep -qx "$name" || fail "does not take $name from the host"
done
[ $status -eq 0 ] && echo "$module: exports mexFunction alone; the adapter's host calls resolve inside it"
exit $status
