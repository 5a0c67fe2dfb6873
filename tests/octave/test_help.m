function test_help ()
% `help quillomar` documents the compiled function: Octave runs the .mex and
% takes the help text from quillomar.m beside it. The text gives the four
% call forms and every message that the module can raise, with its
% identifier beside it, as the entries' tables of messages hold them
% (tests/gateway/message_listing.h, which the C++ tests hold the tables
% to), so that a new message cannot go undocumented; and the same for the
% other entries.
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
  % Every row of every entry's table: entry, row, identifier and text, a
  % tab between each, one row a line.
  listing = regexp (read ('tests/gateway/message_listing.h'), 'R"\((.*)\)"', 'tokens', 'once');
  assert (~isempty (listing), 'found no listing in tests/gateway/message_listing.h');
  listed = cellfun (@(line) strsplit (line, "\t"), strsplit (strtrim (listing{1}), "\n"), ...
                  'UniformOutput', false);
  assert (all (cellfun (@numel, listed) == 4), 'a row of the listing is not four fields');
  % An entry's rows as {identifier, text} pairs, those `keep` keeps.
  of_entry = @(name, keep) cellfun (@(r) r(3:4), listed(cellfun (@(r) strcmp (r{1}, name) && keep (r), listed)), ...
                                    'UniformOutput', false);
  every = @(r) true;
  quillomar_rows = of_entry ('quillomar', every);
  % A row that raises quillomar's own message, as it is.
  is_quillomar = @(r) any (cellfun (@(q) strcmp (q{1}, r{3}) && strcmp (q{2}, r{4}), quillomar_rows));
  messages = quillomar_rows;
  % The listing must yield the messages, or this test would check nothing.
  assert (numel (messages) > 10);
  lines = strsplit (shown, "\n");
  for k = 1:numel (messages)
    [identifier, text] = messages{k}{:};
    at = find (~cellfun (@isempty, strfind (lines, ['"' text '"'])));
    assert (~isempty (at), ['help lacks the message "' text '"']);
    assert (any (~cellfun (@isempty, strfind (lines(at), identifier))), ...
            ['help does not give ' identifier ' beside "' text '"']);
  end

  % quillomar_batch: its call forms, and every message of its own table
  % with its identifier on the same line or the next (a long one wraps),
  % each number the call puts in (%zu) written as a letter (j: the query),
  % the option's name as NAME.
  [~, ~, extension] = fileparts (which ('quillomar_batch'));
  assert (extension, '.mex');
  shown = evalc ('help quillomar_batch');
  forms = {'D = quillomar_batch(W, start_points, end_points, iteration_limit)', ...
           '[D, S] = quillomar_batch(W, start_points, end_points, iteration_limit, H, Name, Value, ...)'};
  for k = 1:numel (forms)
    assert (~isempty (strfind (shown, forms{k})), ['help quillomar_batch lacks the form ' forms{k}]);
  end
  % Its own rows: those that raise quillomar's message as it is are in
  % help quillomar.
  messages = of_entry ('quillomar_batch', @(r) ~is_quillomar (r));
  assert (numel (messages) > 10);
  lines = strsplit (shown, "\n");
  for k = 1:numel (messages)
    [identifier, text] = messages{k}{:};
    spelled = regexprep (text, '([\\\[\]\(\)\{\}\.\*\+\?\^\$\|])', '\\$1');
    spelled = strrep (strrep (spelled, '%zu', '[a-z]'), '%s', 'NAME');
    at = find (~cellfun (@isempty, regexp (lines, ['"' spelled '"'], 'once')), 1);
    assert (~isempty (at), ['help quillomar_batch lacks the message "' text '"']);
    assert (any (~cellfun (@isempty, strfind (lines(at:min (at + 1, end)), identifier))), ...
            ['help quillomar_batch does not give ' identifier ' beside "' text '"']);
  end

  % quillomar_grid: its call forms, and every message of its table with
  % its identifier on the same line or the next, the name it puts in (%s)
  % written NAME and the length (%zu) N.
  [~, ~, extension] = fileparts (which ('quillomar_grid'));
  assert (extension, '.mex');
  shown = evalc ('help quillomar_grid');
  forms = {'W = quillomar_grid(cost)', 'W = quillomar_grid(cost, Name, Value, ...)'};
  for k = 1:numel (forms)
    assert (~isempty (strfind (shown, forms{k})), ['help quillomar_grid lacks the form ' forms{k}]);
  end
  messages = of_entry ('quillomar_grid', @(r) strncmp (r{3}, 'quillomar_grid:', 15));
  assert (numel (messages) > 10, 'found few messages of quillomar_grid');
  messages{end + 1} = {'quillomar:outOfMemory', 'Out of memory.'};
  lines = strsplit (shown, "\n");
  for k = 1:numel (messages)
    [identifier, text] = messages{k}{:};
    spelled = regexprep (text, '([\\\[\]\(\)\{\}\.\*\+\?\^\$\|])', '\\$1');
    spelled = strrep (strrep (spelled, '%zu', 'N'), '%s', 'NAME');
    at = find (~cellfun (@isempty, regexp (lines, ['"' spelled '"'], 'once')), 1);
    assert (~isempty (at), ['help quillomar_grid lacks the message "' text '"']);
    assert (any (~cellfun (@isempty, strfind (lines(at:min (at + 1, end)), identifier))), ...
            ['help quillomar_grid does not give ' identifier ' beside "' text '"']);
  end

  % quillomar_grid_front: its call forms, and every identifier of its table
  % that gives a message, each in the help beside a quoted text.
  [~, ~, extension] = fileparts (which ('quillomar_grid_front'));
  assert (extension, '.mex');
  shown = evalc ('help quillomar_grid_front');
  forms = {'D = quillomar_grid_front(cost, start_points, end_points, iteration_limit)', ...
           '[D, S] = quillomar_grid_front(cost, start_points, end_points, iteration_limit, H, Name, Value, ...)'};
  for k = 1:numel (forms)
    assert (~isempty (strfind (shown, forms{k})), ['help quillomar_grid_front lacks the form ' forms{k}]);
  end
  identifiers = of_entry ('quillomar_grid_front', @(r) strncmp (r{3}, 'quillomar_grid_front:', 21));
  assert (numel (identifiers) > 20, 'found too few messages of quillomar_grid_front');
  lines = strsplit (shown, "\n");
  for k = 1:numel (identifiers)
    identifier = identifiers{k}{1};
    if (strcmp (identifier, 'quillomar_grid_front:interrupted') ...
        || strcmp (identifier, 'quillomar_grid_front:heapPool') || strcmp (identifier, 'quillomar_grid_front:notInitial') ...
        || strcmp (identifier, 'quillomar_grid_front:unknownState'))
      continue;  % never raised over a grid: its arrays are the front's own
    end
    at = find (~cellfun (@isempty, strfind (lines, identifier)), 1);
    assert (~isempty (at), ['help quillomar_grid_front lacks ' identifier]);
    assert (any (~cellfun (@isempty, strfind (lines(max (at - 1, 1):at), '"'))), ...
            ['help quillomar_grid_front gives ' identifier ' beside no message']);
  end

  % quillomar_path and quillomar_allocation: their call forms, and every
  % message of their tables with its identifier on the same line or the
  % next (a long one wraps), the vertex (%zu) written as a capital letter.
  [~, ~, extension] = fileparts (which ('quillomar_path'));
  assert (extension, '.mex');
  % quillomar_grid's option messages, which the help gives as a whole:
  % after "NAME: ", or an unknown option.
  grid_texts = cellfun (@(m) m{2}, of_entry ('quillomar_grid', every), 'UniformOutput', false);
  is_grid_option = @(name, r) any (strcmp (regexprep (r{4}, ['^' name ': '], ''), grid_texts)) ...
                              || ~isempty (strfind (r{4}, 'Unknown option'));
  modules = {
    'quillomar_path', {'path = quillomar_path(W, D, target)', 'paths = quillomar_path(W, D, targets)', ...
                       'quillomar_path(W, D, targets, S)', '[paths, starts] = quillomar_path(...)', ...
                       'quillomar_path(cost, D, targets, S, Name, Value, ...)'}
    'quillomar_allocation', {'A = quillomar_allocation(W, D, S, start_points)', ...
                             'A = quillomar_allocation(cost, D, S, start_points, Name, Value, ...)', ...
                             '[A, L] = quillomar_allocation(...)'}
  };
  for m = 1:rows (modules)
    [name, forms] = modules{m, :};
    shown = evalc (['help ' name]);
    for k = 1:numel (forms)
      assert (~isempty (strfind (shown, forms{k})), ['help ' name ' lacks the form ' forms{k}]);
    end
    messages = of_entry (name, @(r) ~is_grid_option (name, r));
    assert (numel (messages) > 10, ['found few messages of ' name]);
    % The help wraps a long message: read it with its lines joined.
    lines = strsplit (regexprep (shown, '\n\s*%?\s{2,}(?=[a-z])', ' '), "\n");
    for k = 1:numel (messages)
      [identifier, text] = messages{k}{:};
      if (strcmp (text, 'Interrupted.'))
        continue;   % no message of a failure: the host's own end of a call
      end
      spelled = regexprep (text, '([\\\[\]\(\)\{\}\.\*\+\?\^\$\|])', '\\$1');
      spelled = strrep (spelled, '%zu', '[A-Z]');
      % A text the help gives in part ("... (or "this cost and these options")").
      spelled = regexprep (spelled, 'from this cost and these options$', 'from this (W|cost and these options)');
      at = find (~cellfun (@isempty, regexp (lines, ['"' spelled], 'once')), 1);
      if (isempty (at))
        at = find (~cellfun (@isempty, regexp (lines, strrep (spelled, 'from this (W|cost and these options)', 'from this W'), 'once')), 1);
      end
      assert (~isempty (at), ['help ' name ' lacks the message "' text '"']);
      assert (any (~cellfun (@isempty, strfind (lines(at:min (at + 1, end)), identifier))), ...
              ['help ' name ' does not give ' identifier ' beside "' text '"']);
    end
  end
  % quillomar_sub2vertex and quillomar_vertex2sub: every error their code
  % raises, with its identifier on the same line as its text or the next,
  % each number or text the call puts in (%d, %s) written as a capital.
  for name = {'quillomar_sub2vertex', 'quillomar_vertex2sub'}
    source = read (['m/' name{1} '.m']);
    code = regexprep (source, '(?m)^\s*%[^\n]*$', '');   % the help itself aside
    code = regexprep (code, '\.\.\.\s*\n\s*', '');
    raised = regexp (code, 'error \(''([\w:]+)'',\s*''([^'']+)''', 'tokens');
    assert (numel (raised) >= 5, ['found few errors in ' name{1}]);
    lines = strsplit (evalc (['help ' name{1}]), "\n");
    for k = 1:numel (raised)
      [identifier, text] = raised{k}{:};
      spelled = regexprep (text, '([\\\[\]\(\)\{\}\.\*\+\?\^\$\|])', '\\$1');
      spelled = regexprep (spelled, '%[ds]', '[A-Z]');
      at = find (~cellfun (@isempty, regexp (lines, ['"' spelled '"'], 'once')), 1);
      assert (~isempty (at), ['help ' name{1} ' lacks the message "' text '"']);
      assert (any (~cellfun (@isempty, strfind (lines(at:min (at + 1, end)), identifier))), ...
              ['help ' name{1} ' does not give ' identifier ' beside "' text '"']);
    end
  end
end
