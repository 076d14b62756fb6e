levelStatics = {
{ name='bridge000', clazz='bridge', pos={-40,4,32}, flipCull=0,
	rot={5.96046e-08,0,1,0,1,0,-1,0,5.96046e-08} },
{ name='road_curve90000', clazz='road_curve90', pos={0,0,16}, flipCull=1,
	rot={-1,0,0,0,1,0,0,0,1} },
{ name='road_ramp000', clazz='road_ramp', pos={-24,0,32}, flipCull=0,
	rot={5.96046e-08,0,1,0,1,0,-1,0,5.96046e-08} },
{ name='road_ramp001', clazz='road_ramp', pos={-72,0,32}, flipCull=0,
	rot={-5.96046e-08,0,-1,0,1,0,1,0,-5.96046e-08} },
{ name='road_start000', clazz='road_start', pos={0,0,0}, flipCull=0,
	rot={1,0,0,0,1,0,0,0,1} },
{ name='road_straight000', clazz='road_straight', pos={0,0,8}, flipCull=0,
	rot={1,0,0,0,1,0,0,0,1} },
{ name='road_straight001', clazz='road_straight', pos={-16,0,32}, flipCull=0,
	rot={5.96046e-08,0,1,0,1,0,-1,0,5.96046e-08} },
}

levelThings = {
{ name='barrel000', clazz='barrel', static='road_straight001', pos={-21,0,30.5},
	rot={5.96046e-08,0,1,0,1,0,-1,0,5.96046e-08} },
{ name='cone000', clazz='cone', static='road_start000', pos={3.5,0.15,1},
	rot={1,0,0,0,1,0,0,0,1} },
{ name='cone001', clazz='cone', static='bridge000', pos={-48,4,32},
	rot={5.96046e-08,0,1,0,1,0,-1,0,5.96046e-08} },
{ name='crate000', clazz='crate', static='road_straight000', pos={1.5,0,12},
	rot={0.866025,0,-0.5,0,1,0,0.5,0,0.866025} },
}

levelStaticLinks = {
{ e1name='bridge000', e2name='road_ramp001', tag1name='end', tag2name='end', flips1={1,1,1}, flips2={-1,1,-1} },
{ e1name='bridge000', e2name='road_ramp000', tag1name='start', tag2name='end', flips1={1,1,1}, flips2={1,1,1} },
{ e1name='road_curve90000', e2name='road_straight001', tag1name='end', tag2name='start', flips1={1,1,1}, flips2={-1,1,1} },
{ e1name='road_curve90000', e2name='road_straight000', tag1name='start', tag2name='end', flips1={-1,1,1}, flips2={1,1,1} },
{ e1name='road_ramp000', e2name='road_straight001', tag1name='start', tag2name='end', flips1={1,1,1}, flips2={1,1,1} },
{ e1name='road_start000', e2name='road_straight000', tag1name='end', tag2name='start', flips1={1,1,1}, flips2={1,1,1} },
}

