function work: double;
var a: array[1..1000, 1..1000] of double; i, j: integer; s: double;
begin
  for i := 1 to 1000 do
    for j := 1 to 1000 do a[i, j] := i + j;
  s := 0;
  for i := 1 to 1000 do
    for j := 1 to 1000 do s := s + a[i, j];
  Result := s
end;
textout(work);
