function test_batch_parallel ()
% Beyond one process, as doc/quillomar_batch.md shows it: the queries split into
% slices, each slice run by quillomar_batch in another Octave process
% (the parallel package's pararrayfun, two processes), and the columns put
% side by side equal one call over every query, to the bit.
  pkg load parallel
  W = random_graph (300, 1200, 17);
  landmarks = 0:7:300 - 1;
  whole = quillomar_batch (W, landmarks, [], Inf, [], 'Rows', landmarks);
  slices = mat2cell (landmarks, 1, [15 15 13]);
  % Each result is {D of the slice, the process that made it}.
  run = @(c) {quillomar_batch(W, slices{c}, [], Inf, [], 'Rows', landmarks, 'Threads', 1), getpid()};
  results = pararrayfun (2, run, 1:numel (slices), 'UniformOutput', false);
  parts = cellfun (@(r) r{1}, results, 'UniformOutput', false);
  assert (isequal ([parts{:}], whole), 'the slices differ from the whole batch');
  % The slices ran in processes other than this one.
  workers = cellfun (@(r) r{2}, results);
  assert (all (workers ~= getpid ()), 'a slice ran in this process');
end
