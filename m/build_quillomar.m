function build_quillomar(output_folder)
% BUILD_QUILLOMAR  Compiles quillomar for MATLAB with MATLAB's mex.
%
%   build_quillomar()                writes quillomar.<mexext> into the folder
%                                    of this file, beside quillomar.m
%   build_quillomar(output_folder)   writes it into output_folder
%
%   Compiles the module's own sources (the heap without its test-only
%   checker, the propagation, the entry) and the shipped allocation seam
%   host/allocation_shipped.cpp, as C++20 and optimised. Neither the
%   built-in host nor the Octave adapter is part of it: MATLAB's libmx and
%   libmex provide every host call the module makes, in the 32-bit-index
%   form (mxGetIr_700, mxGetJc_700, mxCreateDoubleMatrix_700) that
%   -compatibleArrayDims selects, with the default separate-complex API.
%
%   Then addpath the output folder (with quillomar_path.m beside it).
%
%   See also quillomar, quillomar_path, mex.

  here = fileparts(mfilename('fullpath'));
  root = fileparts(here);
  if nargin < 1
    output_folder = here;
  end

  sources = [sources_in(root, 'heap', {'heap_check.cpp'}), ...
             sources_in(root, 'propagation', {}), ...
             sources_in(root, 'gateway', {}), ...
             {fullfile(root, 'host', 'allocation_shipped.cpp')}];

  % The C++20 switch goes where the selected compiler takes it.
  compiler = mex.getCompilerConfigurations('C++', 'Selected');
  if ~isempty(compiler) && contains(compiler.ShortName, 'MSVC')
    standard = 'COMPFLAGS=$COMPFLAGS /std:c++20';
  else
    standard = 'CXXFLAGS=$CXXFLAGS -std=c++20';
  end

  mex('-compatibleArrayDims', '-O', '-DNDEBUG', ['-I' root], standard, ...
      '-outdir', output_folder, '-output', 'quillomar', sources{:});
end

function files = sources_in(root, folder, excluded)
% The .cpp files of root/folder, but for the excluded names, as full paths.
  listing = dir(fullfile(root, folder, '*.cpp'));
  names = setdiff({listing.name}, excluded);
  files = cellfun(@(name) fullfile(root, folder, name), names, 'UniformOutput', false);
end
