((a,b),c)cost_9;
((a,b),c)cost_9;
((a,b),c)cost_9;
((b,c),a)cost_0;
