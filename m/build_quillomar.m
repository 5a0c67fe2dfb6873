function [module_file, module_files] = build_quillomar(output_folder)
% BUILD_QUILLOMAR  Compiles the modules (quillomar, quillomar_batch,
% quillomar_grid, ...) with the host's mex (MATLAB or GNU Octave).
%
%   build_quillomar()                writes each module's NAME.<mexext>
%                                    (quillomar.<mexext>,
%                                    quillomar_batch.<mexext>, ...) into the
%                                    folder of this file, beside their help
%                                    files
%   build_quillomar(output_folder)   writes them into output_folder (made if
%                                    need be), with the m-files of this
%                                    folder but this one copied beside them,
%                                    so that the folder works on its own
%   module_file = build_quillomar(...)  also returns quillomar's full path
%   [module_file, module_files] = build_quillomar(...)  and every module's
%
%   There is one module per folder of modules/: module NAME is compiled,
%   with the mex of the running host, from every .cpp of the folders that
%   module_folders.txt lists (the code the modules share, the host layer's
%   included), every .cpp of modules/NAME/ (its mexFunction), and the
%   shipped seams, every .cpp of host/shipped/, as optimised C++20
%   without the debug checks (-DNDEBUG). What the modules share is
%   compiled once, into objects in a temporary folder that goes when the
%   build ends, and each module is linked from them with its own sources.
%   Each module includes the host's own mex.h and calls the 64-bit
%   interface (mwIndex, mwSize):
%
%   - MATLAB R2018a and later: the default API, -R2017b, whose separate
%     complex storage keeps mxGetPr valid; before R2018a: -largeArrayDims.
%     C++20 is asked for as the selected compiler takes it: /std:c++20 in
%     COMPFLAGS for Microsoft Visual C++, -std=c++20 in CXXFLAGS otherwise.
%   - GNU Octave (7 or later): Octave's mex, with the Octave adapter
%     host/octave/*.cpp added; the flags go to it through CXXFLAGS, which is
%     restored afterwards.
%
%   Prints where the modules went and how to put them on the path. A failed
%   compilation raises the error of mex.
%
%   Works on Linux, macOS and Windows: it runs no shell command and builds
%   every path with fullfile.
%
%   See also quillomar, quillomar_batch, quillomar_grid, quillomar_path,
%   quillomar_allocation, quillomar_grid_front, mex, addpath.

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

  % The modules' sources as every host gets them: every .cpp of the shared
  % folders (module_folders.txt), of the shipped seams (host/shipped/) and
  % of the module's own folder of modules/, the rule every build of the
  % modules follows. The heaps' checkers (*_check.h) are headers that these
  % sources include only in the fuzz build, so they stay out of these
  % modules. The shared sources are kept by folder, one compilation each
  % (below).
  shared = {};
  folders = shared_folders(root);
  for k = 1:numel(folders)
    sources = sources_in(root, strsplit(folders{k}, '/'));
    if ~isempty(sources)
      shared{end + 1} = sources; %#ok<AGROW>
    end
  end
  shared{end + 1} = sources_in(root, {'host', 'shipped'});
  names = module_names(root);
  module_files = cellfun(@(name) fullfile(output_folder, [name '.' mexext()]), names, ...
                         'UniformOutput', false);
  module_file = module_files{strcmp(names, 'quillomar')};

  % The shared sources are compiled once, with the flags of the modules
  % themselves, and every module links the objects: one mex -c a folder of
  % sources, into a folder of objects of its own, since mex names an object
  % after its source's name alone and two folders may hold sources of the
  % same name. The objects' folders sit in a temporary one, which goes when
  % the build ends, failed or not, as does any change of the current folder.
  previous_folder = pwd();
  objects_folder = tempname();
  mkdir(objects_folder);
  back = onCleanup(@() leave(previous_folder, objects_folder, in_octave));

  if in_octave
    shared{end + 1} = sources_in(root, {'host', 'octave'});
    % Octave's mex takes its compiler flags from CXXFLAGS: those Octave was
    % configured with (or the user's), then these. -O3 comes last, since a
    % bare -O passed to Octave's mex would lower it; -O3, as the benchmark's
    % core is built, since at -O2 the fronts on the Fibonacci heap cost up to
    % a fifth more. Hidden visibility keeps
    % everything but mexFunction inside the module; Windows exports by
    % declaration instead. -pthread: quillomar_batch runs threads of its own.
    flags = [strtrim(mkoctfile('-p', 'CXXFLAGS')), ' -O3 -std=c++20 -pthread', ...
             ' -Wall -Wextra -Wpedantic -Wshadow -Wconversion -Wno-sign-conversion'];
    if ~ispc()
      flags = [flags, ' -fvisibility=hidden -fvisibility-inlines-hidden'];
    end
    restore = restore_environment('CXXFLAGS');
    setenv('CXXFLAGS', flags);
    % Octave's mex writes the objects of mex -c into the current folder.
    objects = {};
    for k = 1:numel(shared)
      folder = objects_folder_of(objects_folder, k);
      cd(folder);
      mex('-c', '-DNDEBUG', ['-I' root], shared{k}{:});
      objects = [objects, files_in(folder)]; %#ok<AGROW>
    end
    % Octave's mex passes the output name to the linker unquoted, so it is
    % named from inside its folder, where it has no space in it.
    cd(output_folder);
    for k = 1:numel(names)
      sources = [objects, sources_in(root, {'modules', names{k}})];
      mex('-DNDEBUG', ['-I' root], '-o', [names{k} '.' mexext()], sources{:});
    end
    clear back restore;
  else
    % MATLAB 9.4 is R2018a; version() reads the same in every release.
    release = sscanf(version(), '%d.%d', 2);
    if release(1) < 9 || (release(1) == 9 && release(2) < 4)
      api = '-largeArrayDims';
    else
      api = '-R2017b';
    end
    % C++20, and threads for quillomar_batch (MSVC needs no flag for them);
    % -O3 after mex's own -O2 with GCC and Clang, as in Octave (MSVC's /O2
    % is its highest level already).
    compiler = mex.getCompilerConfigurations('C++', 'Selected');
    if ~isempty(compiler) && ~isempty(strfind(compiler(1).ShortName, 'MSVC'))
      flags = {'COMPFLAGS=$COMPFLAGS /std:c++20'};
    else
      flags = {'CXXFLAGS=$CXXFLAGS -std=c++20 -pthread', 'LDFLAGS=$LDFLAGS -pthread', ...
               'CXXOPTIMFLAGS=$CXXOPTIMFLAGS -O3'};
    end
    % MATLAB's mex writes the objects of mex -c into -outdir.
    objects = {};
    for k = 1:numel(shared)
      folder = objects_folder_of(objects_folder, k);
      mex(api, '-O', '-DNDEBUG', ['-I' root], flags{:}, '-c', '-outdir', folder, shared{k}{:});
      objects = [objects, files_in(folder)]; %#ok<AGROW>
    end
    for k = 1:numel(names)
      sources = [objects, sources_in(root, {'modules', names{k}})];
      % -lut: utIsInterruptPending, the Ctrl-C flag the modules poll.
      mex(api, '-O', '-DNDEBUG', ['-I' root], flags{:}, ...
          '-outdir', output_folder, '-output', names{k}, sources{:}, '-lut');
    end
    clear back;
  end

  % The help texts must sit beside the modules for `help quillomar` and
  % `help quillomar_batch`, and the other m-files make the folder complete.
  if ~same_folder(output_folder, here)
    listing = dir(fullfile(here, '*.m'));
    for k = 1:numel(listing)
      if ~strcmp(listing(k).name, [mfilename() '.m'])
        copyfile(fullfile(here, listing(k).name), output_folder);
      end
    end
  end

  for k = 1:numel(module_files)
    fprintf('quillomar: built %s\n', module_files{k});
  end
  fprintf('Put it on the path with\n  addpath(''%s'')\n', output_folder);
  fprintf('and savepath to keep it there from then on.\n');
  if nargout == 0
    clear module_file;
  end
end

function names = module_names(root)
% The loadable modules: one per folder of modules/, sorted.
  listing = dir(fullfile(root, 'modules'));
  listing = listing([listing.isdir]);
  names = sort(setdiff({listing.name}, {'.', '..'}));
end

function folders = shared_folders(root)
% The folders of the sources every module shares, as module_folders.txt
% lists them: one a line, # starting a comment line; a sub-folder's parts
% are joined by / whatever the system (gateway/entries).
  lines = strtrim(strsplit(fileread(fullfile(root, 'module_folders.txt')), {char(13), char(10)}));
  folders = lines(~cellfun(@isempty, lines) & ~strncmp(lines, '#', 1));
end

function folder = objects_folder_of(objects_folder, k)
% The folder of the objects of the k-th compilation, made empty.
  folder = fullfile(objects_folder, sprintf('%d', k));
  mkdir(folder);
end

function files = files_in(folder)
% The files of the folder, sorted, as full paths in a row: the objects that
% one mex -c wrote there, whatever the compiler's extension for them.
  listing = dir(folder);
  names = sort({listing(~[listing.isdir]).name});
  files = cellfun(@(name) fullfile(folder, name), names, 'UniformOutput', false);
end

function leave(previous_folder, objects_folder, in_octave)
% Back to the folder the build started in, then the objects' folder
% removed, with all it holds.
  cd(previous_folder);
  if in_octave
    confirm_recursive_rmdir(false, 'local');
  end
  if exist(objects_folder, 'dir')
    rmdir(objects_folder, 's');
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
