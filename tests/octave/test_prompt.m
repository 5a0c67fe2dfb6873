function test_prompt ()
% Bad calls typed at Octave's prompt: Octave prints each message as it
% prints its own errors, "error: " and the text with no function name in
% front, prints the warning likewise, and lives on to answer the next line.
% The prompt is that of a child octave-cli reading its lines from a file,
% as if typed.
  octave = getenv ('QUILLOMAR_OCTAVE_CLI');
  if (isempty (octave))
    octave = fullfile (OCTAVE_HOME (), 'bin', 'octave-cli');
  end
  lines = {
    sprintf('addpath (''%s'');', fileparts (which ('quillomar')))
    'W = sparse ([2 3 2], [1 1 3], [1 5 -10], 3, 3);'
    'D = quillomar (W, 0, []);'
    'D = quillomar (W, 0, [], 100, [1 2 3]);'
    'D = quillomar (W, [1 1], [], 100);'
    'quillomar (W, 0, [], 100);'
    'D = quillomar (W, 0, [], 100);'
    'disp (D'')'
    'disp (''still here'')'
  };
  typed = [tempname() '.m'];
  remove = onCleanup (@() delete (typed));
  fid = fopen (typed, 'w');
  fprintf (fid, '%s\n', lines{:});
  fclose (fid);
  [status, shown] = system (sprintf ('"%s" --norc --no-history --quiet --interactive --no-line-editing < "%s" 2>&1', ...
                                     octave, typed));
  assert (status, 0, shown);
  % The prompts come on the same lines as the output; strip them.
  printed = strtrim (regexprep (strsplit (shown, "\n"), '^(octave:\d+> )+', ''));
  expected = {
    'error: 4 or 5 input arguments are required.'
    'error: H must be of size n x 1.'
    'error: start_points should not contain duplicates.'
    'error: 1 or 2 output arguments are required.'
    'warning: The update is not monotone'
    '0  -5   5'
    'still here'
  };
  at = 0;
  for k = 1:numel (expected)
    found = find (strcmp (printed(at + 1:end), expected{k}), 1);
    if (isempty (found))
      error ('Octave did not print "%s" after line %d; it printed:\n%s', ...
             expected{k}, at, shown);
    end
    at = at + found;
  end
end
