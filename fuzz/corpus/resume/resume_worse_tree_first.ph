((a,b),c)cost_5;
