ID=alpha
LM3=2
1 2 3
4 5 6
IMAGE=picture one.jpg
ID=beta
LM3=2
7 8 9
10 11 12
