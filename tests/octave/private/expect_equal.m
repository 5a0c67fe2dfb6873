function expect_equal (observed, expected, label)
% Fails, naming `label` and showing both values, unless observed and
% expected are equal in class, size and every element.
  if (~isequal (class (observed), class (expected)) || ~isequal (observed, expected))
    error ('%s: got %s, expected %s', label, show (observed), show (expected));
  end
end

function text = show (value)
  if (iscell (value))
    text = ['{' strjoin(cellfun (@show, value, 'UniformOutput', false), ', ') '}'];
  else
    text = mat2str (value);
  end
end
