function found = name_matches (names, pattern)
% Whether each name of the cell array matches the regular expression, as a
% logical array of the same shape.
  found = ~cellfun (@isempty, regexp (names, pattern, 'once'));
end
