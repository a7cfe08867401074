LM=3
1.0 2.0
3 4
5.5 6
ID=first
SCALE=0.5
LM=3
2 2
4 4
6 6
COMMENT=no scale tag here
ID=second
