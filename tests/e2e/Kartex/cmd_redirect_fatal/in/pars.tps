# ITRF2014 > ETRF2014 sets follow
