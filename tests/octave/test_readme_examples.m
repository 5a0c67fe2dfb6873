function test_readme_examples ()
% The README's examples run as written. Each ```matlab block that the
% README marks as an example (an HTML comment, <!-- example -->, on the
% line before, which the rendered page does not show) is run; a block that
% starts with addpath('build/octave') starts a fresh workspace, and one
% that does not goes on in the workspace of the example before it. The
% modules' folder stands for build/octave. Figures are drawn invisibly
% and closed after each example.
  readme = fullfile (fileparts (mfilename ('fullpath')), '..', '..', 'README.md');
  blocks = regexp (fileread (readme), '<!-- example -->\s*```matlab\n(.*?)```', 'tokens');
  assert (~isempty (blocks), 'the README marks no example');
  folder = fileparts (which ('quillomar'));
  chains = {};
  for k = 1:numel (blocks)
    code = blocks{k}{1};
    if (strncmp (code, 'addpath(''build/octave'')', 23) || isempty (chains))
      chains{end + 1} = '';
    end
    chains{end} = [chains{end} code];
  end
  state = get (0, 'defaultfigurevisible');
  set (0, 'defaultfigurevisible', 'off');
  restore = onCleanup (@() set (0, 'defaultfigurevisible', state));
  for k = 1:numel (chains)
    code = strrep (chains{k}, 'addpath(''build/octave'')', sprintf ('addpath(''%s'')', folder));
    run_example (code, k);
    close all;
  end
end

function run_example (code, k)
% Its own workspace: nothing of one example reaches the next.
  try
    evalc (code);
  catch err
    error ('README example %d failed: %s\n%s', k, err.message, code);
  end
end
