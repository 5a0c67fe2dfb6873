function test_readme_examples ()
% The examples of the README and of the pages of doc/ run as written. Each
% ```matlab block that a page marks as an example (an HTML comment,
% <!-- example -->, on the line before, which the rendered page does not
% show) is run; a block that starts with addpath('build/octave') starts a
% fresh workspace, and one that does not goes on in the workspace of the
% example before it on the same page (a page's first block starts one).
% The modules' folder stands for build/octave. Figures are drawn
% invisibly and closed after each example.
  root = fullfile (fileparts (mfilename ('fullpath')), '..', '..');
  pages = dir (fullfile (root, 'doc', '*.md'));
  files = [{fullfile(root, 'README.md')}, ...
           cellfun(@(name) fullfile (root, 'doc', name), {pages.name}, 'UniformOutput', false)];
  folder = fileparts (which ('quillomar'));
  state = get (0, 'defaultfigurevisible');
  set (0, 'defaultfigurevisible', 'off');
  restore = onCleanup (@() set (0, 'defaultfigurevisible', state));
  for f = 1:numel (files)
    blocks = regexp (fileread (files{f}), '<!-- example -->\s*```matlab\n(.*?)```', 'tokens');
    if (f == 1)
      assert (~isempty (blocks), 'the README marks no example');
    end
    chains = {};
    for k = 1:numel (blocks)
      code = blocks{k}{1};
      if (strncmp (code, 'addpath(''build/octave'')', 23) || isempty (chains))
        chains{end + 1} = '';
      end
      chains{end} = [chains{end} code];
    end
    [~, name, extension] = fileparts (files{f});
    for k = 1:numel (chains)
      code = strrep (chains{k}, 'addpath(''build/octave'')', sprintf ('addpath(''%s'')', folder));
      run_example (code, [name extension], k);
      close all;
    end
  end
end

function run_example (code, page, k)
% Its own workspace: nothing of one example reaches the next.
  try
    evalc (code);
  catch err
    error ('%s example %d failed: %s\n%s', page, k, err.message, code);
  end
end
