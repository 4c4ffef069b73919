((a,b),(c,d))cost_100x2;
((a,c),(b,d))cost_0.5;
((a,d),(b,c))cost_7x4;
(((a,b),c),d)cost_1;
(((a,c),b),d);
