((a,b),(c,d))cost_1;
((a,b),(c,a))cost_0.5;
