function test_help ()
% `help quillomar` documents the compiled function: Octave runs the .mex and
% takes the help text from quillomar.m beside it. The text gives the four
% call forms and every message that the module can raise, with its
% identifier, as the sources spell them, so that a new message cannot go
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
  % Every message is written {"quillomar:identifier", "text"} in the sources.
  pattern = '\{"(quillomar:\w+)",\s*"([^"]+)"\}';
  found = {
    regexp(read ('gateway/mex_function.cpp'), pattern, 'tokens')
    regexp(read ('propagation/propagate_front.cpp'), pattern, 'tokens')
  };
  % Each source must yield its messages, or this test would check nothing.
  assert (all (cellfun (@numel, found) > 0));
  messages = [found{:}];
  for k = 1:numel (messages)
    [identifier, text] = messages{k}{:};
    assert (~isempty (strfind (shown, ['"' text '"'])), ['help lacks the message "' text '"']);
    assert (~isempty (strfind (shown, identifier)), ['help lacks the identifier ' identifier]);
  end

  assert (~isempty (strfind (evalc ('help quillomar_path'), 'quillomar_path(W, D, target)')));
end
