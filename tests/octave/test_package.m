function test_package (part)
% The Octave package that `make dist` builds installs with `pkg install`,
% which compiles the module from the sources in it, loads with `pkg load`,
% and works. Everything goes into a temporary folder, with package lists of
% its own, so that the user's packages are never touched; the test ends by
% uninstalling.
%
%   test_package ()              the installed package: the compiled
%                                function, its help, quillomar_path, its
%                                licence and NEWS; and the sources it
%                                ships, the heaps' checkers left out
%   test_package ('self-tests')  `pkg test quillomar` and `test quillomar`
%                                on the installed package: every one of the
%                                package's own tests passes
  if (nargin < 1)
    part = 'installed';
  end
  tarball = getenv ('QUILLOMAR_PACKAGE');
  version = getenv ('QUILLOMAR_VERSION');
  assert (exist (tarball, 'file') == 2, ['no package at ' tarball]);

  % The module under test is the package's, not the build folder's.
  build_folder = fileparts (which ('quillomar'));
  rmpath (build_folder);
  root = tempname ();
  mkdir (root);
  cleanup = onCleanup (@() remove_tree (root));
  pkg ('local_list', fullfile (root, 'local_list'));
  pkg ('global_list', fullfile (root, 'global_list'));
  pkg ('prefix', fullfile (root, 'share'), fullfile (root, 'lib'));

  pkg ('install', '-local', tarball);
  installed = pkg ('list');
  assert (numel (installed), 1);
  assert ({installed{1}.name, installed{1}.version}, {'quillomar', version});

  pkg ('load', 'quillomar');
  location = which ('quillomar');
  assert (strncmp (location, root, numel (root)), location);
  [~, ~, extension] = fileparts (location);
  assert (extension, '.mex');

  switch (part)
    case 'installed'
      check_installed (installed{1});
      check_sources (tarball, root);
    case 'self-tests'
      check_self_tests (root, fileparts (location));
    otherwise
      error ('test_package: no part "%s"', part);
  end

  pkg ('unload', 'quillomar');
  pkg ('uninstall', '-local', 'quillomar');
  assert (isempty (pkg ('list')));
  addpath (build_folder);
end

function check_installed (description)
  assert (~isempty (strfind (evalc ('help quillomar'), '[D, S] = quillomar(W, start_points, end_points, iteration_limit, H)')));

  W = sparse ([1 2 2] + 1, [0 0 1] + 1, [2 10 3], 3, 3);
  [D, S] = quillomar (W, 0, [], 100);
  assert ({D, S}, {[0; 2; 5], [-1; -1; -1]});
  assert (quillomar_path (W, D, 2), [0 1 2]);
  % The batch module is installed beside it, with its help text.
  [folder, ~, extension] = fileparts (which ('quillomar_batch'));
  assert ({folder, extension}, {fileparts(which('quillomar')), '.mex'});
  assert (~isempty (strfind (evalc ('help quillomar_batch'), 'Options (name-value pairs after H')));
  assert (quillomar_batch (W, [0 1], [], Inf, [], 'Rows', 2, 'Threads', 2), [5 3]);
  % So is the grid module, with its help text and the subscript helpers.
  [folder, ~, extension] = fileparts (which ('quillomar_grid'));
  assert ({folder, extension}, {fileparts(which('quillomar')), '.mex'});
  assert (~isempty (strfind (evalc ('help quillomar_grid'), 'W = quillomar_grid(cost, Name, Value, ...)')));
  G = quillomar_grid ([1 Inf 1; 1 1 1], 'Connectivity', 4);
  [D, S] = quillomar (G, 0, [], Inf);
  [r, c] = quillomar_vertex2sub ([2 3], quillomar_path (G, D, 4, S));
  assert ({r, c}, {[1 2 2 2 1], [1 1 2 3 3]});
  assert (quillomar_sub2vertex ([2 3], 1, 3), 4);
  % And the grid front, with its help text: the same D as over G.
  [folder, ~, extension] = fileparts (which ('quillomar_grid_front'));
  assert ({folder, extension}, {fileparts(which('quillomar')), '.mex'});
  assert (~isempty (strfind (evalc ('help quillomar_grid_front'), 'D = quillomar_grid_front(cost, start_points, end_points, iteration_limit)')));
  assert (quillomar_grid_front ([1 Inf 1; 1 1 1], 0, [], Inf, [], 'Connectivity', 4), reshape (D, 2, 3));
  try
    D = quillomar (W, 0, []);
    error ('no error');
  catch err
    assert ({err.message, err.identifier}, {'4 or 5 input arguments are required.', 'quillomar:inputCount'});
  end

  % The licence is the project's LICENSE, and `news quillomar` shows NEWS.
  root = fileparts (fileparts (fileparts (mfilename ('fullpath'))));
  packinfo = fullfile (description.dir, 'packinfo');
  assert (fileread (fullfile (packinfo, 'COPYING')), fileread (fullfile (root, 'LICENSE')));
  assert (strtrim (evalc ('news quillomar')), strtrim (fileread (fullfile (root, 'NEWS'))));
  % NEWS opens with this release, after the changes not released yet.
  heading = regexp (fileread (fullfile (root, 'NEWS')), ...
                     'Summary of important user-visible changes for quillomar [^\n]*', 'match', 'once');
  assert (heading, sprintf ('Summary of important user-visible changes for quillomar %s:', ...
                             getenv ('QUILLOMAR_VERSION')));
  first_line = strtok (fileread (fullfile (root, 'NEWS')), "\n");
  assert (any (strcmp (first_line, {'Unreleased', heading})), first_line);
end

function check_sources (tarball, root)
% The package ships the module's headers but none of the heaps' checkers
% (*_check.h), which are for the project's own tests.
  folder = fullfile (root, 'unpacked');
  files = untar (tarball, folder);
  relative = strrep (files, [folder filesep], '');
  assert (any (name_matches (relative, '/src/heap/heap\.h$')), 'no heap/heap.h in the package');
  assert (any (name_matches (relative, '/src/queues/radix_heap\.h$')), ...
          'no queues/radix_heap.h in the package');
  checkers = relative(name_matches (relative, '_check\.h$'));
  assert (isempty (checkers), ['the package ships ' strjoin(checkers, ', ')]);
end

function check_self_tests (root, module_folder)
% pkg test runs the %! blocks of every m-file of the package, the help file
% quillomar.m beside quillomar.mex among them, and prints a summary with
% PASS and FAIL counts; it writes fntests.log in the current folder, so it
% runs in the temporary one, and the log is shown when a test fails.
  here = pwd ();
  back = onCleanup (@() cd (here));
  cd (root);
  shown = evalc ('pkg test quillomar');
  summary = regexp (shown, 'Summary:\s+PASS\s+(\d+)\s+FAIL\s+(\d+)', 'tokens', 'once');
  if (isempty (summary))
    error ('pkg test quillomar printed no summary:\n%s', shown);
  end
  passed = str2double (summary{1});
  failed = str2double (summary{2});
  if (failed ~= 0 || passed == 0)
    log = '';
    if (exist (fullfile (root, 'fntests.log'), 'file'))
      log = fileread (fullfile (root, 'fntests.log'));
    end
    error ('pkg test quillomar: PASS %d, FAIL %d\n%s\n%s', passed, failed, shown, log);
  end
  % Every m-file was run, each passing all of its own tests: the help files
  % in the modules' folder, beside quillomar.mex, quillomar_grid.mex and
  % quillomar_grid_front.mex,
  % and those in the package's. pkg test prints a long file name by its end
  % only.
  [~, arch] = fileparts (module_folder);
  for name = {[arch '/quillomar.m'], [arch '/quillomar_grid.m'], [arch '/quillomar_grid_front.m'], [arch '/quillomar_path.m'], ...
              [arch '/quillomar_allocation.m'], ...
              '/quillomar_demo.m', '/quillomar_sub2vertex.m', '/quillomar_vertex2sub.m'}
    run = regexp (shown, [regexptranslate('escape', name{1}) ' \.* ?pass +(\d+)/(\d+)'], 'tokens', 'once');
    assert (~isempty (run), ['pkg test did not run ' name{1} ':' "\n" shown]);
    assert (run{1}, run{2});
  end

  % test quillomar finds the same tests beside the compiled function.
  evalc ('[file_passed, file_tests] = test (''quillomar'', ''quiet'');');
  assert (file_tests > 0 && file_passed == file_tests, ...
          sprintf ('test quillomar: %d of %d passed', file_passed, file_tests));
end

function remove_tree (folder)
  confirm_recursive_rmdir (false, 'local');
  if (exist (folder, 'dir'))
    rmdir (folder, 's');
  end
end
