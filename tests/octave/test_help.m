function test_help ()
% `help quillomar` documents the compiled function: Octave runs the .mex and
% takes the help text from quillomar.m beside it. The text gives the four
% call forms and every message that the module and the Octave adapter can
% raise, as their sources spell them, so that a new message cannot go
% undocumented.
  [~, ~, extension] = fileparts (which ('quillomar'));
  assert (extension, '.mex');
  shown = evalc ('help quillomar');
  forms = {
    'D = quillomar(W, start_points, end_points, iteration_limit)'
    '[D, S] = quillomar(W, start_points, end_points, iteration_limit)'
    'D = quillomar(W, start_points, end_points, iteration_limit, H)'
    '[D, S] = quillomar(W, start_points, end_points, iteration_limit, H)'
  };
  for k = 1:numel (forms)
    assert (~isempty (strfind (shown, forms{k})), ['help lacks the form ' forms{k}]);
  end

  root = fileparts (fileparts (fileparts (mfilename ('fullpath'))));
  read = @(relative) fileread (fullfile (root, relative));
  found = {
    regexp(read ('gateway/mex_function.cpp'), 'mexErrMsgTxt\("([^"]+)"\)', 'tokens')
    regexp(read ('propagation/propagate_front.cpp'), 'message_\w+ = "([^"]+)";', 'tokens')
    regexp(read ('host/octave/octave_host.cpp'), 'message_\w+ =\s*"([^"]+)";', 'tokens')
  };
  % Each source must yield its messages, or this test would check nothing.
  assert (all (cellfun (@numel, found) > 0));
  messages = cellfun (@(t) t{1}, [found{:}], 'UniformOutput', false);
  for k = 1:numel (messages)
    assert (~isempty (strfind (shown, ['"' messages{k} '"'])), ...
            ['help lacks the message "' messages{k} '"']);
  end

  assert (~isempty (strfind (evalc ('help quillomar_path'), 'quillomar_path(W, D, target)')));
end
