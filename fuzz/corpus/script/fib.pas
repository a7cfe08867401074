function fib(n: integer): integer;
begin
  if n < 2 then Result := n else Result := fib(n - 1) + fib(n - 2)
end;
textout(fib(27));
