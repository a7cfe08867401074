program demo; uses Classes;
const n = 3; s = 'it''s'#13#10;
var a: array[1..n, 0..1] of double; v; b: TButton;
function f(var x; const y: integer): double;
var t: integer;
begin t := y shl 2; x := t; Result := (y + 1) / 2 end;
procedure p(z: array of integer); begin exit end;
begin
  for i := n downto 1 do begin a[i][0] := f(v, i); a[i, 1] := $1F mod 3 end;
  case i of 1..2, 5: v := not True; else v := -1.5e-3 end;
  case s of 'a': ; end;
  while v < 10 do begin v := v + 1; if v = 3 then continue else break end;
  repeat v := v - 1 until v <= 0;
  try v := 1 div 0 except raise end;
  try b := TButton.Create(nil); b.Caption := 'x'; b.Free finally v := array(2, 2) end;
  { comment } (* comment *) // comment
end.
