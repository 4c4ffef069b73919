((a,b),(c,d))cost_1;
((a,c),(b,d)cost_8;
((a,d),(b,c))cost_8x4;
