function test_package ()
% The Octave package that `make dist` builds installs with `pkg install`,
% which compiles the module from the sources in it, loads with `pkg load`,
% and works: the compiled function, its help, quillomar_path. Everything
% goes into a temporary folder, with package lists of its own, so that the
% user's packages are never touched; the test ends by uninstalling.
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
  assert (~isempty (strfind (evalc ('help quillomar'), '[D, S] = quillomar(W, start_points, end_points, iteration_limit, H)')));

  W = sparse ([1 2 2] + 1, [0 0 1] + 1, [2 10 3], 3, 3);
  [D, S] = quillomar (W, 0, [], 100);
  assert ({D, S}, {[0; 2; 5], [-1; -1; -1]});
  assert (quillomar_path (W, D, 2), [0 1 2]);
  try
    D = quillomar (W, 0, []);
    error ('no error');
  catch err
    assert (err.message, '4 or 5 input arguments are required.');
  end

  pkg ('unload', 'quillomar');
  pkg ('uninstall', '-local', 'quillomar');
  assert (isempty (pkg ('list')));
  addpath (build_folder);
end

function remove_tree (folder)
  confirm_recursive_rmdir (false, 'local');
  if (exist (folder, 'dir'))
    rmdir (folder, 's');
  end
end
