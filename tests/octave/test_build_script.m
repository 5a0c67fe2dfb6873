function test_build_script ()
% m/build_quillomar.m run in Octave as a user runs it, on what the module
% built from it does not show (the suite runs against that module too):
%
% - with no argument, on a copy of the sources to which two sources of one
%   name have been added, in two shared folders: the module lands in m/
%   beside quillomar.m, with both added sources in it and nothing copied;
% - into a folder given by a relative path with a space in it: the folder
%   is made, holds the module and the m-files, and the module is the one
%   called once the folder is on the path; the heaps' checkers are not
%   in it;
% - the messages name the module and the addpath line; the current folder
%   and CXXFLAGS (unset, or set) are as they were, and the temporary folder
%   holds nothing of the build, also after a failed compilation, which
%   raises mex's error.
  root = fileparts (fileparts (fileparts (mfilename ('fullpath'))));
  scratch = tempname ();
  mkdir (scratch);
  start_folder = pwd ();
  cleanup = onCleanup (@() leave (start_folder, scratch));
  restore_flags = keep_environment ('CXXFLAGS');
  % The build's objects go into a temporary folder that it removes: one of
  % the scratch folder's here, so that what it leaves is seen.
  restore_temporary = keep_environment ('TMPDIR');
  temporary = fullfile (scratch, 'temporary');
  mkdir (temporary);
  setenv ('TMPDIR', temporary);

  % The default folder, on a copy of the tree.
  tree = fullfile (scratch, 'tree');
  mkdir (tree);
  copyfile (fullfile (root, 'module_folders.txt'), tree);
  % Each top folder whole, the sub-folders listed (gateway/entries) with it.
  for folder = unique ([regexprep(shared_folders (root), '/.*$', ''), {'modules', 'host', 'm'}])
    copyfile (fullfile (root, folder{1}), fullfile (tree, folder{1}));
  end
  write_file (fullfile (tree, 'propagation', 'added_source.cpp'), ...
              'extern "C" int quillomar_added_source () { return 7; }');
  write_file (fullfile (tree, 'heap', 'added_source.cpp'), ...
              'extern "C" int quillomar_added_heap_source () { return 8; }');
  m_files = listing_of (fullfile (tree, 'm'));
  unsetenv ('CXXFLAGS');
  addpath (fullfile (tree, 'm'));
  shown = evalc ('module = build_quillomar ();');
  rmpath (fullfile (tree, 'm'));
  expect_equal (module, fullfile (tree, 'm', 'quillomar.mex'), 'module built by default');
  expect_shown (shown, module, fullfile (tree, 'm'));
  expect_equal (listing_of (fullfile (tree, 'm')), ...
                union (m_files, {'quillomar.mex', 'quillomar_allocation.mex', 'quillomar_batch.mex', 'quillomar_grid.mex', 'quillomar_grid_front.mex', 'quillomar_path.mex'}), 'm/ after the default build');
  assert (any (strcmp (symbols_of (module), 'quillomar_added_source')), ...
          'the source added to propagation/ is not in the module');
  assert (any (strcmp (symbols_of (fullfile (tree, 'm', 'quillomar_batch.mex')), ...
                       'quillomar_added_source')), ...
          'the source added to propagation/ is not in the batch module');
  for file = {'quillomar.mex', 'quillomar_batch.mex'}
    assert (any (strcmp (symbols_of (fullfile (tree, 'm', file{1})), 'quillomar_added_heap_source')), ...
            'the source of the same name added to heap/ is not in %s', file{1});
  end
  expect_nothing_in (temporary, 'the temporary folder after the build');
  expect_equal (getenv ('CXXFLAGS'), '', 'CXXFLAGS, unset before the build');
  expect_equal (pwd (), start_folder, 'the current folder after the build');

  % A folder given relative to the current one, made by the script.
  cd (scratch);
  setenv ('CXXFLAGS', '-g -O2');
  addpath (fullfile (root, 'm'));
  shown = evalc ('module = build_quillomar (fullfile (''with space'', ''module''));');
  rmpath (fullfile (root, 'm'));
  folder = fullfile (scratch, 'with space', 'module');
  expect_equal (module, fullfile (folder, 'quillomar.mex'), 'module built into a given folder');
  expect_shown (shown, module, folder);
  expected = setdiff (listing_of (fullfile (root, 'm')), {'build_quillomar.m'});
  expect_equal (listing_of (folder), union (expected, {'quillomar.mex', 'quillomar_allocation.mex', 'quillomar_batch.mex', 'quillomar_grid.mex', 'quillomar_grid_front.mex', 'quillomar_path.mex'}), ...
                'the given folder');
  expect_equal (getenv ('CXXFLAGS'), '-g -O2', 'CXXFLAGS, set before the build');
  expect_equal (pwd (), scratch, 'the current folder after the build');
  expect_nothing_in (temporary, 'the temporary folder after the build into a given folder');
  names = symbols_of (module);
  assert (any (strcmp (names, 'mexFunction')), 'no mexFunction in the module');
  % The heaps' checkers (*_check.h) are not in it: neither their functions
  % nor the texts they report with.
  assert (~any (name_matches (names, 'heap_check|radix_heap_check|check_after_')), ...
          'a heap''s checker is in the module');
  assert (isempty (strfind (fileread (module), 'invariant 1: ')), ...
          'a heap''s checker is in the module');
  addpath (folder);
  expect_equal (which ('quillomar'), module, 'the quillomar called');
  W = sparse ([1 2 2] + 1, [0 0 1] + 1, [2 10 3], 3, 3);
  expect_equal (quillomar (W, 0, [], 100), [0; 2; 5], 'D from the module built');
  expect_equal (which ('quillomar_batch'), fullfile (folder, 'quillomar_batch.mex'), ...
                'the quillomar_batch called');
  expect_equal (quillomar_batch (W, [0 1], [], 100, [], 'Threads', 2), [0 1e9; 2 0; 5 3], ...
                'D from the batch module built');
  expect_equal (which ('quillomar_grid'), fullfile (folder, 'quillomar_grid.mex'), ...
                'the quillomar_grid called');
  expect_equal (full (quillomar_grid ([1 3], 'Weight', 'target')), [0 1; 3 0], ...
                'W from the grid module built');
  expect_equal (which ('quillomar_grid_front'), fullfile (folder, 'quillomar_grid_front.mex'), ...
                'the quillomar_grid_front called');
  expect_equal (quillomar_grid_front ([1 3], 0, [], Inf, [], 'Weight', 'target'), [0 3], ...
                'D from the grid front module built');
  rmpath (folder);

  % A compilation that fails: the error is mex's, and nothing stays changed.
  setenv ('CXXFLAGS', '-fno-such-flag-anywhere');
  failed = false;
  addpath (fullfile (root, 'm'));
  try
    evalc ('build_quillomar (fullfile (scratch, ''failing''));');
  catch err
    failed = true;
    assert (~isempty (strfind (err.message, 'building exited with failure status')), err.message);
  end
  rmpath (fullfile (root, 'm'));
  assert (failed, 'a compilation with a wrong flag did not fail');
  expect_equal (getenv ('CXXFLAGS'), '-fno-such-flag-anywhere', 'CXXFLAGS after a failed build');
  expect_equal (pwd (), scratch, 'the current folder after a failed build');
  expect_nothing_in (temporary, 'the temporary folder after a failed build');
  clear restore_flags restore_temporary;
end

function expect_shown (shown, module, folder)
% The script names the modules it built and the line that puts them on the path.
  batch = fullfile (fileparts (module), 'quillomar_batch.mex');
  grid = fullfile (fileparts (module), 'quillomar_grid.mex');
  grid_front = fullfile (fileparts (module), 'quillomar_grid_front.mex');
  for line = {['quillomar: built ' module], ['quillomar: built ' batch], ['quillomar: built ' grid], ...
              ['quillomar: built ' grid_front], ...
              ['  addpath(''' folder ''')']}
    assert (any (strcmp (strsplit (shown, "\n"), line{1})), ...
            'build_quillomar did not print "%s"; it printed:\n%s', line{1}, shown);
  end
end

function names = symbols_of (module)
% The demangled names of every symbol the module defines, hidden ones too.
  [status, listed] = system (sprintf ('nm -C --defined-only "%s"', module));
  assert (status, 0, listed);
  lines = strsplit (strtrim (listed), "\n");
  names = regexprep (lines, '^\S*\s+\S\s+', '');
end

function expect_nothing_in (folder, label)
% The folder holds nothing.
  left = listing_of (folder);
  assert (isempty (left), '%s holds %s', label, strjoin (left, ', '));
end

function names = listing_of (folder)
% The names in the folder, sorted, without . and ..
  entries = dir (folder);
  names = sort (setdiff ({entries.name}, {'.', '..'}));
end

function folders = shared_folders (root)
% The folders of the modules' shared sources, as module_folders.txt lists
% them.
  lines = strtrim (strsplit (fileread (fullfile (root, 'module_folders.txt')), {char(13), char(10)}));
  folders = lines(~cellfun (@isempty, lines) & ~strncmp (lines, '#', 1));
end

function write_file (file, text)
  fid = fopen (file, 'w');
  fprintf (fid, '%s\n', text);
  fclose (fid);
end

function restore = keep_environment (name)
  previous = getenv (name);
  if (isempty (previous))
    restore = onCleanup (@() unsetenv (name));
  else
    restore = onCleanup (@() setenv (name, previous));
  end
end

function leave (folder, scratch)
  cd (folder);
  confirm_recursive_rmdir (false, 'local');
  if (exist (scratch, 'dir'))
    rmdir (scratch, 's');
  end
end
