levelStatics = {
{ name='road_curve90000', clazz='road_curve90', pos={0,0,10}, flipCull=0,
	rot={1,0,0,0,1,0,0,0,1} },
{ name='road_straight000', clazz='road_straight', pos={0,0,0}, flipCull=0,
	rot={1,0,0,0,1,0,0,0,1} },
{ name='road_straight001', clazz='road_straight', pos={10,0,20}, flipCull=0,
	rot={0,0,-1,0,1,0,1,0,0} },
{ name='road_straight002', clazz='road_straight', pos={20,0,20}, flipCull=1,
	rot={0,0,1,0,1,0,1,0,0} },
}

levelThings = {
{ name='crate000', clazz='crate', static='road_straight000', pos={1.5,0.5,4},
	rot={1,0,0,0,1,0,0,0,1} },
{ name='crate001', clazz='crate', static='road_straight001', pos={14,0.5,19.25},
	rot={0.707107,0,-0.707107,0,1,0,0.707107,0,0.707107} },
}

levelStaticLinks = {
{ e1name='road_curve90000', e2name='road_straight001', tag1name='end', tag2name='start', flips1={1,1,1}, flips2={1,1,1} },
{ e1name='road_curve90000', e2name='road_straight000', tag1name='start', tag2name='end', flips1={1,1,1}, flips2={1,1,1} },
{ e1name='road_straight001', e2name='road_straight002', tag1name='end', tag2name='start', flips1={1,1,1}, flips2={-1,1,1} },
}

