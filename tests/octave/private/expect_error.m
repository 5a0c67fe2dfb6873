function expect_error (message, outputs, call)
% Calls `call` asking for `outputs` results (0 to 3) and fails unless it
% raises an error whose message is exactly the text of `message`. `message`
% is the text, or {text, identifier}: then err.identifier must be exactly
% the identifier too.
  identifier = [];
  if (iscell (message))
    [message, identifier] = message{:};
  end
  try
    switch (outputs)
      case 0
        call ();
      case 1
        a = call ();
      case 2
        [a, b] = call ();
      case 3
        [a, b, c] = call ();
    end
  catch err
    if (~strcmp (err.message, message))
      error ('expected the error "%s", got "%s"', message, err.message);
    end
    if (~isempty (identifier) && ~strcmp (err.identifier, identifier))
      error ('expected the identifier "%s" with "%s", got "%s"', identifier, message, ...
             err.identifier);
    end
    return;
  end
  error ('expected the error "%s", but the call succeeded', message);
end
