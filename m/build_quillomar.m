function module_file = build_quillomar(output_folder)
% BUILD_QUILLOMAR  Compiles quillomar with the host's mex (MATLAB or GNU Octave).
%
%   build_quillomar()                writes quillomar.<mexext> into the folder
%                                    of this file, beside quillomar.m
%   build_quillomar(output_folder)   writes it into output_folder (made if
%                                    need be), with the m-files of this
%                                    folder but this one copied beside it,
%                                    so that the folder works on its own
%   module_file = build_quillomar(...)  also returns the module's full path
%
%   Compiles, with the mex of the running host, every .cpp of heap/,
%   propagation/ and gateway/, and the shipped allocation seam host/allocation_shipped.cpp,
%   as optimised C++20 without the debug checks (-DNDEBUG). The module
%   includes the host's own mex.h and calls the 64-bit interface (mwIndex,
%   mwSize):
%
%   - MATLAB R2018a and later: the default API, -R2017b, whose separate
%     complex storage keeps mxGetPr valid; before R2018a: -largeArrayDims.
%     C++20 is asked for as the selected compiler takes it: /std:c++20 in
%     COMPFLAGS for Microsoft Visual C++, -std=c++20 in CXXFLAGS otherwise.
%   - GNU Octave (7 or later): Octave's mex, with the Octave adapter
%     host/octave/*.cpp added; the flags go to it through CXXFLAGS, which is
%     restored afterwards.
%
%   Prints where the module went and how to put it on the path. A failed
%   compilation raises the error of mex.
%
%   Works on Linux, macOS and Windows: it runs no shell command and builds
%   every path with fullfile.
%
%   See also quillomar, quillomar_path, mex, addpath.

  here = absolute_folder(fileparts(mfilename('fullpath')));
  root = fileparts(here);
  if nargin < 1 || isempty(output_folder)
    output_folder = here;
  end
  if ~exist(output_folder, 'dir')
    mkdir(output_folder);
  end
  output_folder = absolute_folder(output_folder);
  in_octave = exist('OCTAVE_VERSION', 'builtin') ~= 0;

  % The module's sources as every host gets them: every .cpp of heap/,
  % propagation/ and gateway/, the rule every build of the module follows.
  % The heaps' checkers (*_check.h) are headers that these sources include
  % only in the fuzz build, so they stay out of this module.
  sources = [sources_in(root, {'heap'}), ...
             sources_in(root, {'propagation'}), ...
             sources_in(root, {'gateway'}), ...
             {fullfile(root, 'host', 'allocation_shipped.cpp')}];
  module_file = fullfile(output_folder, ['quillomar.' mexext()]);

  if in_octave
    sources = [sources, sources_in(root, {'host', 'octave'})];
    % Octave's mex takes its compiler flags from CXXFLAGS: those Octave was
    % configured with (or the user's), then these. -O2 comes last, since a
    % bare -O passed to Octave's mex would lower it. Hidden visibility keeps
    % everything but mexFunction inside the module; Windows exports by
    % declaration instead.
    flags = [strtrim(mkoctfile('-p', 'CXXFLAGS')), ' -O2 -std=c++20', ...
             ' -Wall -Wextra -Wpedantic -Wshadow -Wconversion -Wno-sign-conversion'];
    if ~ispc()
      flags = [flags, ' -fvisibility=hidden -fvisibility-inlines-hidden'];
    end
    restore = restore_environment('CXXFLAGS');
    setenv('CXXFLAGS', flags);
    % Octave's mex passes the output name to the linker unquoted, so it is
    % named from inside its folder, where it has no space in it.
    previous_folder = pwd();
    back = onCleanup(@() cd(previous_folder));
    cd(output_folder);
    mex('-DNDEBUG', ['-I' root], '-o', ['quillomar.' mexext()], sources{:});
    clear back restore;
  else
    % MATLAB 9.4 is R2018a; version() reads the same in every release.
    release = sscanf(version(), '%d.%d', 2);
    if release(1) < 9 || (release(1) == 9 && release(2) < 4)
      api = '-largeArrayDims';
    else
      api = '-R2017b';
    end
    compiler = mex.getCompilerConfigurations('C++', 'Selected');
    if ~isempty(compiler) && ~isempty(strfind(compiler(1).ShortName, 'MSVC'))
      standard = 'COMPFLAGS=$COMPFLAGS /std:c++20';
    else
      standard = 'CXXFLAGS=$CXXFLAGS -std=c++20';
    end
    mex(api, '-O', '-DNDEBUG', ['-I' root], standard, ...
        '-outdir', output_folder, '-output', 'quillomar', sources{:});
  end

  % The help text must sit beside the module for `help quillomar`, and the
  % other m-files make the folder complete.
  if ~same_folder(output_folder, here)
    listing = dir(fullfile(here, '*.m'));
    for k = 1:numel(listing)
      if ~strcmp(listing(k).name, [mfilename() '.m'])
        copyfile(fullfile(here, listing(k).name), output_folder);
      end
    end
  end

  fprintf('quillomar: built %s\n', module_file);
  fprintf('Put it on the path with\n  addpath(''%s'')\n', output_folder);
  fprintf('and savepath to keep it there from then on.\n');
  if nargout == 0
    clear module_file;
  end
end

function files = sources_in(root, folder)
% The .cpp files of the folder (path parts under root), sorted, as full
% paths in a row; none if the folder is not there.
  location = fullfile(root, folder{:});
  files = {};
  if ~exist(location, 'dir')
    return;
  end
  listing = dir(fullfile(location, '*.cpp'));
  names = sort({listing.name});
  for k = 1:numel(names)
    files{end + 1} = fullfile(location, names{k}); %#ok<AGROW>
  end
end

function folder = absolute_folder(folder)
% The folder's absolute path, as the host spells it. Precondition: it exists.
  previous = cd(folder);
  folder = pwd();
  cd(previous);
end

function same = same_folder(a, b)
% Whether two absolute folder paths name the same folder; Windows ignores case.
  if ispc()
    same = strcmpi(a, b);
  else
    same = strcmp(a, b);
  end
end

function restore = restore_environment(name)
% An object whose destruction puts the environment variable back as it
% was, unset included (an empty CXXFLAGS would take away Octave's flags).
  previous = getenv(name);
  if isempty(previous)
    restore = onCleanup(@() unsetenv(name));
  else
    restore = onCleanup(@() setenv(name, previous));
  end
end
