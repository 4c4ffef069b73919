(((a,c),b),d)cost_7;
